// The window's client area, in which every position is measured (y down),
// the tool bar along its top, and the vertices' circles, whose top-left
// corners are the positions.
#pragma once

#include <cstdint>
#include <string>

namespace model {

inline constexpr int kClientWidth = 679, kClientHeight = 462, kToolBarHeight = 34;
inline constexpr int kCircleSize = 30, kCircleRadius = kCircleSize / 2;

// Other tools place a vertex by its circle's centre: a whole number of
// pixels, which past a 32-bit corner needs more than 32 bits.
inline std::int64_t CentreOf(std::int32_t corner) { return std::int64_t{corner} + kCircleRadius; }
// The same written as a real, "c.0": a real keeps it exact in formats whose
// integers have 32 bits.
inline std::string CentreText(std::int32_t corner) {
  return std::to_string(CentreOf(corner)) + ".0";
}

}  // namespace model

// Where a path between two circles starts and ends on their rims, and where
// its length label goes.
#pragma once

#include <cstdint>

#include "model/client_area.h"

namespace drawing {

inline constexpr int kCircleSize = model::kCircleSize;
inline constexpr int kRadius = model::kCircleRadius;

// 64-bit because a circle at a far 32-bit position puts its rim and its
// label up to 45 pixels past the range of int.
struct PathPoints {
  std::int64_t x1 = 0, y1 = 0;  // on the first circle's rim
  std::int64_t x2 = 0, y2 = 0;  // on the second circle's rim
  std::int64_t lx = 0, ly = 0;  // top-left corner of the label
  friend bool operator==(const PathPoints&, const PathPoints&) = default;
};

// From the two circles' top-left corners (Left, Top); exact for every pair of
// 32-bit positions.
PathPoints PathGeometry(std::int32_t aLeft, std::int32_t aTop, std::int32_t bLeft,
                        std::int32_t bTop);

// The same arithmetic from two centres, with the side tests (which circle is
// further right, which lower) taken from dx and dy. The path tool needs this
// when the first circle has moved since its centre was recorded. Exact while
// the centres and dx, dy stay within 2^33 of zero, as those of 32-bit
// positions do.
PathPoints PathGeometryFromCentres(std::int64_t ax, std::int64_t ay, std::int64_t bx,
                                   std::int64_t by, std::int64_t dx, std::int64_t dy);

// Round(sum / 2), an exact half to the even neighbour.
inline std::int64_t HalfToEven(std::int64_t sum) {
  const std::int64_t down = sum >> 1;  // floor
  return (sum & 1) == 0 || (down & 1) == 0 ? down : down + 1;
}

// How far a label's corner lies below the middle of its path.
inline constexpr std::int64_t kLabelBelow = 7;

// The top-left corner of a path's label, from the sums of its rim points'
// coordinates, x1 + x2 and y1 + y2. The rim points add up to the centres,
// so the centres' sums give the same corner.
struct LabelCorner {
  std::int64_t x, y;
};
inline LabelCorner LabelCornerOf(std::int64_t sumX, std::int64_t sumY) {
  return {HalfToEven(sumX), HalfToEven(sumY) + kLabelBelow};
}

// How far a path's rim points lie from the line between its centres, at
// most: a rim step of 15 with no height, where 15 |cos| is just over 14.5,
// is sqrt(225 - 14.5²) = 3.84 off. Each projects at least 14.5 inward from
// its centre, so the rim-to-rim line lies this near the segment between the
// centres once they are a radius apart.
inline constexpr std::int64_t kRimOffLine = 4;

}  // namespace drawing

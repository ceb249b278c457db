// The window's client area, in which every position is measured (y down),
// and the tool bar along its top.
#pragma once

namespace model {

inline constexpr int kClientWidth = 679, kClientHeight = 462, kToolBarHeight = 34;

}  // namespace model

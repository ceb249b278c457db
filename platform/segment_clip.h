// Where a segment lies within a box (Liang-Barsky), in doubles: for the
// coarse questions of what a line may reach, not for its pixels.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>

namespace platform {

struct Box {
  double left, top, right, bottom;
};

// The part of the segment from (x, y) to (x + dx, y + dy) inside the box, as
// the interval of t in [0, 1]; none when it misses.
inline std::optional<std::pair<double, double>> ClipSegment(double x, double y, double dx,
                                                            double dy, const Box& box) {
  double t0 = 0, t1 = 1;
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (clip(-dx, x - box.left) && clip(dx, box.right - x) && clip(-dy, y - box.top) &&
      clip(dy, box.bottom - y)) {
    return std::make_pair(t0, t1);
  }
  return std::nullopt;
}

}  // namespace platform

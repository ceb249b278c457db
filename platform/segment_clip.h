// Where a segment lies within a box (Liang-Barsky), and whether it meets one,
// in doubles: for the coarse questions of what a line may reach, not for its
// pixels.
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

// Whether the segment from (x1, y1) to (x2, y2) meets the box: their boxes
// meet, and the box's corners do not all lie on one side of the line. No
// division, as a paint pass asks this of thousands of paths; where the boxes
// meet, the products stay far within what a double holds exactly enough for
// a box grown by a pixel.
inline bool SegmentMeets(double x1, double y1, double x2, double y2, const Box& box) {
  if (std::max(x1, x2) < box.left || std::min(x1, x2) > box.right || std::max(y1, y2) < box.top ||
      std::min(y1, y2) > box.bottom) {
    return false;
  }
  const double dx = x2 - x1, dy = y2 - y1;
  auto side = [&](double x, double y) { return dy * (x - x1) - dx * (y - y1); };
  const double a = side(box.left, box.top), b = side(box.right, box.top);
  const double c = side(box.left, box.bottom), d = side(box.right, box.bottom);
  return !((a > 0 && b > 0 && c > 0 && d > 0) || (a < 0 && b < 0 && c < 0 && d < 0));
}

}  // namespace platform

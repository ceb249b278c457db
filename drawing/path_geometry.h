// Where a path between two circles starts and ends on their rims, and where
// its length label goes.
#pragma once

namespace drawing {

inline constexpr int kCircleSize = 30;
inline constexpr int kRadius = 15;

struct PathPoints {
  int x1 = 0, y1 = 0;  // on the first circle's rim
  int x2 = 0, y2 = 0;  // on the second circle's rim
  int lx = 0, ly = 0;  // top-left corner of the label
  friend bool operator==(const PathPoints&, const PathPoints&) = default;
};

// From the two circles' top-left corners (Left, Top).
PathPoints PathGeometry(int aLeft, int aTop, int bLeft, int bTop);

// The same arithmetic from two centres, with the side tests (which circle is
// further right, which lower) taken from dx and dy. The path tool needs this
// when the first circle has moved since its centre was recorded.
PathPoints PathGeometryFromCentres(int ax, int ay, int bx, int by, int dx, int dy);

}  // namespace drawing

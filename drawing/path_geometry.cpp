#include "drawing/path_geometry.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

// Nearest integer, an exact half to the even neighbour.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// Height above or below the centre of the rim point at horizontal offset off.
double RimHeight(int off) { return std::sqrt(std::max(0, kRadius * kRadius - off * off)); }

}  // namespace

PathPoints PathGeometryFromCentres(int ax, int ay, int bx, int by, int dx, int dy) {
  PathPoints p;
  if (dx == 0) {
    p.x1 = ax;
    p.x2 = bx;
  } else {
    const double cdx = static_cast<double>(bx) - ax;
    const double cdy = static_cast<double>(by) - ay;
    // 15 / sqrt(1 + dy²/dx²), written so that it stays finite for cdx = 0.
    const double k = cdx == 0 ? 0.0 : kRadius * std::abs(cdx) / std::sqrt(cdx * cdx + cdy * cdy);
    if (dx > 0) {
      p.x1 = Round(ax + k);
      p.x2 = Round(bx - k);
    } else {
      p.x1 = Round(ax - k);
      p.x2 = Round(bx + k);
    }
  }
  const double h1 = RimHeight(p.x1 - ax);
  const double h2 = RimHeight(p.x2 - bx);
  if (dy > 0) {
    p.y1 = Round(ay + h1);
    p.y2 = Round(by - h2);
  } else {
    p.y1 = Round(ay - h1);
    p.y2 = Round(by + h2);
  }
  p.lx = Round((p.x1 + p.x2) / 2.0);
  p.ly = Round((p.y1 + p.y2) / 2.0) + 7;
  return p;
}

PathPoints PathGeometry(int aLeft, int aTop, int bLeft, int bTop) {
  return PathGeometryFromCentres(aLeft + kRadius, aTop + kRadius, bLeft + kRadius, bTop + kRadius,
                                 bLeft - aLeft, bTop - aTop);
}

}  // namespace drawing

#include "drawing/path_geometry.h"

#include <array>
#include <cmath>

namespace drawing {

namespace {

__extension__ typedef __int128 Wide;

// Round(v) for 0 <= v < 2^52 that is not a half: std::llround without the
// call, which a repaint makes twice for each of thousands of paths.
std::int64_t RoundPositive(double v) { return static_cast<std::int64_t>(v + 0.5); }

// Round(15 |cdx| / sqrt(cdx² + cdy²)), settled in integers: the squares of
// differences of far positions need 65 bits, and near a half the quotient can
// lie closer to it than a double resolves. It is never exactly a half (no
// Pythagorean triple has 30 |cdx| = odd × hypotenuse), so n is its rounding
// exactly when (2n - 1)² s < 900 cdx² < (2n + 1)² s.
template <class Int>
std::int64_t RimStepIn(std::int64_t cdx, std::int64_t cdy) {
  const Int ax = cdx < 0 ? -Int{cdx} : Int{cdx};
  const Int s = ax * ax + Int{cdy} * cdy;
  const Int t = 900 * ax * ax;
  // A first guess, settled below.
  std::int64_t n =
      RoundPositive(kRadius * static_cast<double>(ax) / std::sqrt(static_cast<double>(s)));
  auto odd = [](std::int64_t m) { return Int{2 * m + 1} * (2 * m + 1); };
  while (n < kRadius && t > odd(n) * s) ++n;
  while (n > 0 && t < odd(n - 1) * s) --n;
  return n;
}

std::int64_t RimStep(std::int64_t cdx, std::int64_t cdy) {
  if (cdx == 0) return 0;
  // Below 2^25 every product above stays under 2^62: 64 bits are enough, as
  // for every path on a screen.
  constexpr std::int64_t kNarrow = std::int64_t{1} << 25;
  if (cdx > -kNarrow && cdx < kNarrow && cdy > -kNarrow && cdy < kNarrow) {
    return RimStepIn<std::int64_t>(cdx, cdy);
  }
  return RimStepIn<Wide>(cdx, cdy);
}

// Round(sqrt(225 - off²)) for |off| <= 15, never a half, ready for each |off|.
const std::array<std::int64_t, kRadius + 1> kRimHeights = [] {
  std::array<std::int64_t, kRadius + 1> heights{};
  for (std::int64_t off = 0; off <= kRadius; ++off) {
    heights[off] = RoundPositive(std::sqrt(static_cast<double>(kRadius * kRadius - off * off)));
  }
  return heights;
}();

std::int64_t RimHeight(std::int64_t off) { return kRimHeights[off < 0 ? -off : off]; }

}  // namespace

// Every Round(centre ± offset) is taken as centre ± Round(offset): a centre is
// a whole number and no offset is a half, so the result is the same, and no
// large sum ever goes through floating point.
PathPoints PathGeometryFromCentres(std::int64_t ax, std::int64_t ay, std::int64_t bx,
                                   std::int64_t by, std::int64_t dx, std::int64_t dy) {
  PathPoints p;
  const std::int64_t k = dx == 0 ? 0 : RimStep(bx - ax, by - ay);
  const std::int64_t side = dx > 0 ? 1 : -1;
  p.x1 = ax + side * k;
  p.x2 = bx - side * k;
  const std::int64_t h1 = RimHeight(p.x1 - ax), h2 = RimHeight(p.x2 - bx);
  if (dy > 0) {
    p.y1 = ay + h1;
    p.y2 = by - h2;
  } else {
    p.y1 = ay - h1;
    p.y2 = by + h2;
  }
  const LabelCorner corner = LabelCornerOf(p.x1 + p.x2, p.y1 + p.y2);
  p.lx = corner.x;
  p.ly = corner.y;
  return p;
}

PathPoints PathGeometry(std::int32_t aLeft, std::int32_t aTop, std::int32_t bLeft,
                        std::int32_t bTop) {
  const std::int64_t aL = aLeft, aT = aTop, bL = bLeft, bT = bTop;
  return PathGeometryFromCentres(aL + kRadius, aT + kRadius, bL + kRadius, bT + kRadius, bL - aL,
                                 bT - aT);
}

}  // namespace drawing

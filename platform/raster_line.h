// A wide aliased line as whole pixels, each plotted exactly once, clipped to
// a w x h grid: the surface draws its lines with this, because inverting a
// line twice must give back the picture and a full repaint must be fast.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace platform {

__extension__ typedef __int128 RasterWide;

namespace raster_detail {
inline std::int64_t FloorDiv(RasterWide n, std::int64_t d) {  // d > 0
  RasterWide q = n / d;
  if (n % d != 0 && n < 0) --q;
  return static_cast<std::int64_t>(q);
}
}  // namespace raster_detail

// Steps along the major axis from one end to the other, both included, and
// at each step covers `width` pixels across it, centred on the ideal line.
// The ends may lie up to 2^60 pixels away; only the grid's part is walked.
template <class Plot>
void RasterLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width,
                int w, int h, Plot&& plot) {
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // Work in (major, minor) coordinates; swap the ends so major increases,
  // which makes the pixels independent of the line's direction.
  std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  std::int64_t a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const int majorSize = xMajor ? w : h, minorSize = xMajor ? h : w;
  const std::int64_t from = std::max<std::int64_t>(a1, 0);
  const std::int64_t to = std::min<std::int64_t>(a2, majorSize - 1);
  if (from > to) return;

  const std::int64_t da = a2 - a1, db = b2 - b1;
  const int before = width / 2;
  auto cover = [&](std::int64_t a, std::int64_t b) {
    const std::int64_t lo = std::max<std::int64_t>(b - before, 0);
    const std::int64_t hi = std::min<std::int64_t>(b - before + width - 1, minorSize - 1);
    for (std::int64_t m = lo; m <= hi; ++m) {
      if (xMajor) {
        plot(static_cast<int>(a), static_cast<int>(m));
      } else {
        plot(static_cast<int>(m), static_cast<int>(a));
      }
    }
  };
  if (da == 0) {  // a single point along the major axis
    cover(a1, b1);
    return;
  }
  // minor(a) = b1 + floor((2 db (a - a1) + da) / (2 da)): the nearest pixel,
  // a half rounding up. Kept as quotient q and remainder r of that fraction.
  const std::int64_t den = 2 * da;
  const RasterWide num = RasterWide{2} * db * (from - a1) + da;
  std::int64_t q = raster_detail::FloorDiv(num, den);
  std::int64_t r = static_cast<std::int64_t>(num - RasterWide{q} * den);
  const std::int64_t step = 2 * db;  // |step| <= den
  for (std::int64_t a = from; a <= to; ++a) {
    cover(a, b1 + q);
    r += step;
    if (r >= den) {
      r -= den;
      ++q;
    } else if (r < 0) {
      r += den;
      --q;
    }
  }
}

}  // namespace platform

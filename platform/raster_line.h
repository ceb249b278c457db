// A wide aliased line as whole pixels of a 32-bit pixel grid, each visited
// exactly once: the surface draws its lines with this, because inverting a
// line twice must give back the picture and a full repaint must be fast.
// QPainter's aliased 2-pixel pen covers 2 pixels across the line's direction,
// not across its major axis, so its diagonals set other pixels, and its
// inverting mode is many times slower.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "platform/pixel_grid.h"

namespace platform {

__extension__ typedef __int128 RasterWide;

namespace raster_detail {

inline RasterWide FloorDiv(RasterWide n, RasterWide d) {  // d > 0
  // Most lines are short, and a 64-bit division is many times faster.
  constexpr RasterWide kNarrow = std::int64_t{1} << 62;
  if (n > -kNarrow && n < kNarrow && d < kNarrow) {
    const std::int64_t n64 = static_cast<std::int64_t>(n), d64 = static_cast<std::int64_t>(d);
    return n64 / d64 - (n64 % d64 != 0 && n64 < 0);
  }
  RasterWide q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}
inline RasterWide CeilDiv(RasterWide n, RasterWide d) { return -FloorDiv(-n, d); }
inline std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {  // d > 0
  return n / d - (n % d != 0 && n < 0);
}
inline std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return -FloorDiv(-n, d); }

// The pixels across the line at one step, `width` of them from p on, a
// pixel or a row apart; a width known here unrolls to plain stores.
template <int kWidth, class Op>
inline void Across(std::uint32_t* p, std::ptrdiff_t apart, int width, Op& op) {
  const int n = kWidth > 0 ? kWidth : width;
  for (int k = 0; k < n; ++k) p[k * apart] = op(p[k * apart]);
}

// A step of the walk: the first pixel of its band and the remainder.
struct Cursor {
  std::uint32_t* p;
  std::int64_t r;
};

// Moves from step to step, and the band's pixels lie a minor step apart.
struct Stepping {
  std::ptrdiff_t majorStep, minorStep;
  int width;
  std::int64_t s, den;
};

// Steps whose whole band lies on the grid: no clipping, a pointer that moves
// a major step and, when the remainder carries, a minor one. The remainder
// is a chain of dependent sums, so kChains stretches of the line are walked
// side by side; each pixel is still visited once.
template <int kWidth, bool kSideBySide, int kChains, class Op>
void Walk(Cursor (&c)[kChains], std::int64_t steps, const Stepping& st, Op& shared) {
  // A copy of its own: the pixels written could otherwise be the operation's
  // colour, read again after every store.
  Op op = shared;
  const std::ptrdiff_t diagonal = st.majorStep + st.minorStep, back = -st.minorStep;
  const std::ptrdiff_t apart = kSideBySide ? 1 : st.minorStep;
  const std::int64_t rise = st.s - st.den, den = st.den;
  const int width = st.width;
  for (std::int64_t i = 1; i < steps; ++i) {
    for (Cursor& k : c) {
      Across<kWidth>(k.p, apart, width, op);
      // Masks, not a branch: a carry comes at no foreseeable step.
      const std::int64_t r = k.r + rise;
      const std::int64_t stay = r >> 63;  // all ones when nothing carries
      k.r = r + (stay & den);
      k.p += diagonal + (stay & back);
    }
  }
  for (Cursor& k : c) Across<kWidth>(k.p, apart, width, op);
}

// `count` steps from the one `at` gives for 0; with kSideBySide the band's
// pixels are neighbours in a row, which lets their stores pair up.
template <int kWidth, bool kSideBySide, class At, class Op>
void WalkStretches(std::int64_t count, At&& at, const Stepping& st, Op& op) {
  constexpr int kChains = 2;
  std::int64_t done = 0;
  if (const std::int64_t each = count / kChains; each >= 8) {
    Cursor c[kChains];
    for (int k = 0; k < kChains; ++k) c[k] = at(k * each);
    Walk<kWidth, kSideBySide>(c, each, st, op);
    done = each * kChains;
  }
  if (done < count) {
    Cursor c[1] = {at(done)};
    Walk<kWidth, kSideBySide>(c, count - done, st, op);
  }
}

template <int kWidth, class At, class Op>
void WalkInterior(std::int64_t count, At&& at, const Stepping& st, Op& op) {
  if (st.minorStep == 1) {
    WalkStretches<kWidth, true>(count, at, st, op);
  } else {
    WalkStretches<kWidth, false>(count, at, st, op);
  }
}

}  // namespace raster_detail

// Steps along the major axis from one end to the other, both included, and
// at each step covers `width` pixels across it, centred on the ideal line:
// minor(a) = b1 + floor((2 db (a - a1) + da) / (2 da)), the nearest pixel, a
// half rounding up. Each pixel of the line on the grid becomes op(pixel).
// The ends may lie up to 2^60 pixels away: the steps that reach the grid,
// and among them those whose band lies on it whole, are found once per line.
// The work of RasterLine with the products of its set-up in Int: 64 bits are
// enough for the lines on a screen, the far ends need 128.
template <class Int, class Op>
void RasterLineIn(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width,
                  const PixelGrid& grid, Op& op) {
  using raster_detail::CeilDiv;
  using raster_detail::FloorDiv;
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // Work in (major, minor) coordinates; swap the ends so major increases,
  // which makes the pixels independent of the line's direction.
  std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  std::int64_t a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const int majorSize = xMajor ? grid.width : grid.height;
  const int minorSize = xMajor ? grid.height : grid.width;
  std::uint32_t* const bits = grid.bits;
  if (a1 > majorSize - 1 || a2 < 0) return;
  const int before = width / 2;
  const std::ptrdiff_t majorUnit = xMajor ? 1 : grid.stride, minorUnit = xMajor ? grid.stride : 1;
  // One step with its band clipped to the grid.
  auto clipped = [&](std::int64_t a, std::int64_t b) {
    const std::int64_t lo = std::max<std::int64_t>(b - before, 0);
    const std::int64_t hi = std::min<std::int64_t>(b - before + width - 1, minorSize - 1);
    for (std::int64_t m = lo; m <= hi; ++m) {
      std::uint32_t& pixel = bits[a * majorUnit + m * minorUnit];
      pixel = op(pixel);
    }
  };
  const std::int64_t da = a2 - a1, db = b2 - b1;
  if (da == 0) {  // a single point along the major axis
    clipped(a1, b1);
    return;
  }
  // Walk t = 0..da from the end where minor is least, so that minor =
  // base + f(t), f(t) = floor((s t + da) / den), never decreases: with db < 0,
  // 2 db (a - a1) = 2 db da + s (a2 - a), and 2 db da / den is whole.
  const bool rising = db >= 0;
  const std::int64_t base = rising ? b1 : b2;
  const std::int64_t s = 2 * std::llabs(db), den = 2 * da;  // s <= den
  auto major = [&](std::int64_t t) { return rising ? a1 + t : a2 - t; };
  const std::int64_t aFrom = std::max<std::int64_t>(a1, 0);
  const std::int64_t aTo = std::min<std::int64_t>(a2, majorSize - 1);
  // The steps t with lo <= f(t) <= hi, within [from, to].
  auto steps = [&](std::int64_t from, std::int64_t to, std::int64_t lo,
                   std::int64_t hi) -> std::pair<std::int64_t, std::int64_t> {
    if (s == 0) return lo <= 0 && 0 <= hi ? std::pair{from, to} : std::pair{to + 1, to};
    const Int first = std::max<Int>(from, CeilDiv(Int{lo} * den - da, Int{s}));
    const Int last = std::min<Int>(to, FloorDiv(Int{hi + 1} * den - da - 1, Int{s}));
    if (first > last) return {to + 1, to};
    return {static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)};
  };
  // Steps whose band meets the grid, then those whose band lies on it whole;
  // minor stays between b1 and b2, so a line within the grid needs neither.
  std::int64_t t0 = 0, t1 = da, in0 = 0, in1 = da;
  const bool minorInside =
      std::min(b1, b2) - before >= 0 && std::max(b1, b2) - before + width <= minorSize;
  if (minorInside) {
    // Across the major axis every band lies on the grid: the steps are
    // those within it along the major axis, and no division finds them. A
    // steep line through a band of rows is this.
    t0 = rising ? aFrom - a1 : a2 - aTo;
    t1 = rising ? aTo - a1 : a2 - aFrom;
    in0 = t0;
    in1 = t1;
  } else {
    std::tie(t0, t1) =
        steps(rising ? aFrom - a1 : a2 - aTo, rising ? aTo - a1 : a2 - aFrom,
              before - width + 1 - base, std::int64_t{minorSize} - 1 + before - base);
    if (t0 > t1) return;
    std::tie(in0, in1) =
        steps(t0, t1, before - base, std::int64_t{minorSize} - width + before - base);
  }

  // Clipped steps from `from` to `to`, the remainder carried along.
  auto edge = [&](std::int64_t from, std::int64_t to) {
    if (from > to) return;
    const Int num = Int{s} * from + da;
    std::int64_t f = static_cast<std::int64_t>(FloorDiv(num, Int{den}));
    std::int64_t r = static_cast<std::int64_t>(num - Int{f} * den);
    for (std::int64_t t = from; t <= to; ++t) {
      clipped(major(t), base + f);
      r += s;
      if (r >= den) {
        r -= den;
        ++f;
      }
    }
  };
  if (in0 > in1) {
    edge(t0, t1);
    return;
  }
  edge(t0, in0 - 1);
  auto at = [&](std::int64_t step) {
    const std::int64_t t = in0 + step;
    const Int num = Int{s} * t + da;
    const std::int64_t f = t == 0 ? 0 : static_cast<std::int64_t>(FloorDiv(num, Int{den}));
    return raster_detail::Cursor{bits + major(t) * majorUnit + (base + f - before) * minorUnit,
                                 static_cast<std::int64_t>(num - Int{f} * den)};
  };
  const raster_detail::Stepping stepping{rising ? majorUnit : -majorUnit, minorUnit, width, s, den};
  const std::int64_t count = in1 - in0 + 1;
  switch (width) {
    case 2:
      raster_detail::WalkInterior<2>(count, at, stepping, op);
      break;
    case 4:
      raster_detail::WalkInterior<4>(count, at, stepping, op);
      break;
    default:
      raster_detail::WalkInterior<0>(count, at, stepping, op);
  }
  edge(in1 + 1, t1);
}

template <class Op>
void RasterLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width,
                const PixelGrid& grid, Op&& op) {
  // Ends and grid within 2^28 keep every product of the set-up under 2^62.
  constexpr std::int64_t kNarrow = std::int64_t{1} << 28;
  auto narrow = [](std::int64_t v) { return v > -kNarrow && v < kNarrow; };
  if (narrow(x1) && narrow(y1) && narrow(x2) && narrow(y2) && grid.width < kNarrow &&
      grid.height < kNarrow && width < kNarrow) {
    RasterLineIn<std::int64_t>(x1, y1, x2, y2, width, grid, op);
  } else {
    RasterLineIn<RasterWide>(x1, y1, x2, y2, width, grid, op);
  }
}

}  // namespace platform

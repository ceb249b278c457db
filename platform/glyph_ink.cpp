/*
 * Turns an 8-bit coverage image into a multiplier and an addend for each byte of a pixel, so that
 * drawing a glyph later needs no decision per pixel. The constructor fills these lanes, then runs
 * Blend once over a buffer of plain brush colour; CopyOverBrush later copies that result. Blend
 * has two routes, whole blocks with SSE2 where the padded rows fit the grid and a clipped pixel
 * loop otherwise. Both compute the same sum and the same division, so a glyph looks alike on
 * either.
 */
#include "platform/glyph_ink.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr int kChannels = 4;
// That is 32 values: 16 multipliers, then their 16 addends from offset kLanes / 2.
constexpr int kLanes = 2 * GlyphInk::kBlock * kChannels;  // per block: keep, then add

// y / 255 rounded down, exactly, for y below 2^16.
inline unsigned Div255(unsigned y) { return (y * 0x8081u) >> 23; }

// Copies n pixels in blocks of four, the last one overlapping the one
// before it rather than ending in a loop of single pixels.
inline void CopyPixels(std::uint32_t* to, const std::uint32_t* from, int n) {
  constexpr int kFour = 4 * sizeof(std::uint32_t);
  // Below four pixels the overlapping tail would begin before the row.
  if (n < 4) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  // Stops short of the final block, which the tail copies: for n = 10 the loop copies from 0 and
  // 4, the tail from 6.
  for (int i = 0; i + 4 < n; i += 4) std::memcpy(to + i, from + i, kFour);
  std::memcpy(to + n - 4, from + n - 4, kFour);
}

#if defined(__SSE2__)
// Four pixels: each byte d becomes (d keep + add) / 255.
inline void BlendBlock(uchar* dst, const std::uint16_t* lanes) {
  // The constant does not fit a signed short; the cast keeps its bits, and the unsigned multiply
  // below reads them as 0x8081.
  const __m128i zero = _mm_setzero_si128(), by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const auto* l = reinterpret_cast<const __m128i*>(lanes);
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  // Sixteen bits hold every sum: the largest is 255 * 255 + 127 = 65152.
  __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_loadu_si128(l)),
                             _mm_loadu_si128(l + 2));
  __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_loadu_si128(l + 1)),
                             _mm_loadu_si128(l + 3));
  // The high half of the product is a shift by 16; 7 more make the 23 of Div255.
  lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, by255), 7);
  hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, by255), 7);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}

// Rows of a glyph's blocks; a count of blocks known here unrolls.
template <int kBlocks>
void BlendRows(uchar* dst, std::ptrdiff_t stride, const std::uint16_t* lanes, int rows,
               int blocks) {
  const int n = kBlocks > 0 ? kBlocks : blocks;
  for (int row = 0; row < rows; ++row, dst += stride, lanes += n * kLanes) {
    for (int b = 0; b < n; ++b) BlendBlock(dst + b * 16, lanes + b * kLanes);
  }
}
#endif

}  // namespace

GlyphInk::GlyphInk(const QImage& coverage, QRgb color, QRgb brush)
    : width_(coverage.width()),
      height_(coverage.height()),
      blocks_((coverage.width() + kBlock - 1) / kBlock) {
  lanes_.resize(static_cast<std::size_t>(blocks_) * kLanes * height_);
  // The bytes of a pixel in memory, alpha among them.
  unsigned channel[kChannels];
  int alpha = 0;
  for (int i = 0; i < kChannels; ++i) {
    // Finds the byte that alpha occupies in memory: the last on a little-endian machine, the first
    // on a big-endian one.
    const int shift = std::endian::native == std::endian::little ? 8 * i : 24 - 8 * i;
    channel[i] = (color >> shift) & 0xFF;
    if (shift == 24) alpha = i;
  }
  for (int y = 0; y < height_; ++y) {
    const uchar* row = coverage.constScanLine(y);
    for (int x = 0; x < blocks_ * kBlock; ++x) {
      // Padding counts as zero coverage: keep 255 and add 127 give (255 d + 127) / 255 = d, so
      // blending whole blocks leaves those pixels as they were.
      const unsigned a = x < width_ ? row[x] : 0;
      std::uint16_t* keep = Lanes(x, y);
      for (int c = 0; c < kChannels; ++c) {
        // Inked pixels come out opaque whatever alpha was under them; the
        // rest keep every byte.
        const bool opaque = c == alpha && a != 0;
        // With a = 128, colour 200 and destination 100: keep is 127, add is 25600 + 127, and
        // (12700 + 25727) / 255 gives 150.
        keep[c] = static_cast<std::uint16_t>(opaque ? 0 : 255 - a);
        keep[c + kLanes / 2] =
            static_cast<std::uint16_t>((opaque ? 255 * 255 : channel[c] * a) + 127);
      }
    }
  }
  // The lanes must be complete by now, since Blend reads them.
  overBrush_.assign(static_cast<std::size_t>(width_) * height_, brush);
  Blend(PixelGrid{overBrush_.data(), width_, width_, height_}, 0, 0);
}

std::uint16_t* GlyphInk::Lanes(int x, int y) {
  return lanes_.data() + (static_cast<std::size_t>(y) * blocks_ + x / kBlock) * kLanes +
         (x % kBlock) * kChannels;
}

void GlyphInk::Blend(const PixelGrid& grid, int x, int y) const {
  // The range of glyph rows that land on the grid: at y = -3 with 10 rows and a grid 5 high, rows
  // 3 to 7.
  const int top = std::max(0, -y), bottom = std::min(height_, grid.height - y);
  const int left = std::max(0, -x), right = std::min(width_, grid.width - x);
  if (top >= bottom || left >= right) return;
  const int blocks = blocks_;
  const std::size_t rowLanes = static_cast<std::size_t>(blocks) * kLanes;
  // Points at the glyph's own column 0, not at the first clipped column, so px indexes pixels and
  // lanes alike.
  auto* dst = reinterpret_cast<uchar*>(grid.Row(y + top) + x);
  const std::ptrdiff_t stride = grid.stride * kChannels;
  const std::uint16_t* lanes = lanes_.data() + rowLanes * top;
#if defined(__SSE2__)
  // Whole blocks when the padded rows lie on the grid.
  if (x >= 0 && x + blocks_ * kBlock <= grid.width) {
    // Here left is 0 and no column is cut off, so only the rows need clipping.
    const int rows = bottom - top;
    switch (blocks_) {
      case 1:
        BlendRows<1>(dst, stride, lanes, rows, blocks_);
        break;
      case 2:
        BlendRows<2>(dst, stride, lanes, rows, blocks_);
        break;
      case 3:
        BlendRows<3>(dst, stride, lanes, rows, blocks_);
        break;
      case 4:
        BlendRows<4>(dst, stride, lanes, rows, blocks_);
        break;
      default:
        BlendRows<0>(dst, stride, lanes, rows, blocks_);
    }
    return;
  }
#endif
  for (int row = top; row < bottom; ++row, dst += stride, lanes += rowLanes) {
    for (int px = left; px < right; ++px) {
      const std::uint16_t* keep = lanes + (px / kBlock) * kLanes + (px % kBlock) * kChannels;
      for (int c = 0; c < kChannels; ++c) {
        uchar& d = dst[px * kChannels + c];
        d = static_cast<uchar>(Div255(d * unsigned{keep[c]} + keep[c + kLanes / 2]));
      }
    }
  }
}

void GlyphInk::CopyOverBrush(const PixelGrid& grid, int x, int y) const {
  const int width = width_, height = height_;
  const std::ptrdiff_t stride = grid.stride;
  const std::uint32_t* from = overBrush_.data();
  std::uint32_t* to = grid.Row(y) + x;
  // Two copies of fixed size cover the row: at width 5 they write pixels 0 to 3 and 1 to 4.
  if (width >= 4 && width <= 8) {  // a digit's row: two blocks that may overlap
    constexpr int kFour = 4 * sizeof(std::uint32_t);
    for (int row = 0; row < height; ++row, from += width, to += stride) {
      std::memcpy(to, from, kFour);
      std::memcpy(to + width - 4, from + width - 4, kFour);
    }
    return;
  }
  for (int row = 0; row < height; ++row, from += width, to += stride) {
    CopyPixels(to, from, width);
  }
}

}  // namespace platform

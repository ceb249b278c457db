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

// (x + 128) / 255 rounded down, exactly, for x + 128 up to 65,153.
inline unsigned Div255(unsigned x) { return (x + (x >> 8)) >> 8; }

}  // namespace

GlyphInk::GlyphInk(const QImage& coverage, QRgb color, QRgb brush)
    : width_(coverage.width()),
      height_(coverage.height()),
      blocks_((coverage.width() + kBlock - 1) / kBlock) {
  const std::size_t rowLanes = static_cast<std::size_t>(blocks_) * kBlock * kChannels;
  keep_.assign(rowLanes * height_, 255);
  add_.assign(rowLanes * height_, 128);
  // The bytes of a pixel in memory, alpha among them.
  unsigned channel[kChannels];
  int alpha = 0;
  for (int i = 0; i < kChannels; ++i) {
    const int shift = std::endian::native == std::endian::little ? 8 * i : 24 - 8 * i;
    channel[i] = (color >> shift) & 0xFF;
    if (shift == 24) alpha = i;
  }
  for (int y = 0; y < height_; ++y) {
    const uchar* row = coverage.constScanLine(y);
    for (int x = 0; x < width_; ++x) {
      const unsigned a = row[x];
      if (a == 0) continue;
      const std::size_t at = rowLanes * y + static_cast<std::size_t>(x) * kChannels;
      for (int c = 0; c < kChannels; ++c) {
        // Inked pixels come out opaque whatever alpha was under them.
        keep_[at + c] = static_cast<std::uint16_t>(c == alpha ? 0 : 255 - a);
        add_[at + c] = static_cast<std::uint16_t>((c == alpha ? 255 * 255 : channel[c] * a) + 128);
      }
    }
  }
  overBrush_.assign(static_cast<std::size_t>(width_) * height_, brush);
  Blend(PixelGrid{overBrush_.data(), width_, width_, height_}, 0, 0);
}

void GlyphInk::Blend(const PixelGrid& grid, int x, int y) const {
  const int top = std::max(0, -y), bottom = std::min(height_, grid.height - y);
  const int left = std::max(0, -x), right = std::min(width_, grid.width - x);
  if (top >= bottom || left >= right) return;
  const std::size_t rowLanes = static_cast<std::size_t>(blocks_) * kBlock * kChannels;
  auto* dst = reinterpret_cast<uchar*>(grid.Row(y + top) + x);
  const std::ptrdiff_t stride = grid.stride * kChannels;
  const std::uint16_t* keep = keep_.data() + rowLanes * top;
  const std::uint16_t* add = add_.data() + rowLanes * top;
#if defined(__SSE2__)
  // Whole blocks when the padded rows lie on the grid.
  if (x >= 0 && x + blocks_ * kBlock <= grid.width) {
    const __m128i zero = _mm_setzero_si128();
    for (int row = top; row < bottom; ++row, dst += stride, keep += rowLanes, add += rowLanes) {
      for (int b = 0; b < blocks_; ++b) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst) + b);
        const auto* k = reinterpret_cast<const __m128i*>(keep) + 2 * b;
        const auto* s = reinterpret_cast<const __m128i*>(add) + 2 * b;
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_loadu_si128(k)),
                                   _mm_loadu_si128(s));
        __m128i hi =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_loadu_si128(k + 1)),
                          _mm_loadu_si128(s + 1));
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst) + b, _mm_packus_epi16(lo, hi));
      }
    }
    return;
  }
#endif
  for (int row = top; row < bottom; ++row, dst += stride, keep += rowLanes, add += rowLanes) {
    for (int i = left * kChannels; i < right * kChannels; ++i) {
      dst[i] = static_cast<uchar>(Div255(dst[i] * unsigned{keep[i]} + add[i]));
    }
  }
}

void GlyphInk::CopyOverBrush(const PixelGrid& grid, int x, int y) const {
  if (width_ == 0) return;
  const std::uint32_t* from = overBrush_.data();
  std::uint32_t* to = grid.Row(y) + x;
  for (int row = 0; row < height_; ++row, from += width_, to += grid.stride) {
    std::memcpy(to, from, sizeof(std::uint32_t) * width_);
  }
}

}  // namespace platform

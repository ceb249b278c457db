#include "platform/glyph_ink.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define REBROVIK_X86 1
#include <immintrin.h>
#endif

namespace platform {

namespace {

constexpr int kChannels = 4;
constexpr int kPiece = 4;       // pixels
constexpr int kPairLanes = 64;  // per pair of pieces: keep low, keep high, add low, add high
constexpr int kAddLanes = 32;   // from a keep lane to its add lane
constexpr int kMaxPieces = 16;  // wider rows take the plain path

// y / 255 rounded down, exactly, for y below 2^16.
inline unsigned Div255(unsigned y) { return (y * 0x8081u) >> 23; }

// Where a lane lies among a row's: pixels 0 and 1 of a piece are its low
// half, 2 and 3 its high one, and the halves of a pair of pieces lie side by
// side, as a 256-bit register's two 128-bit lanes take them.
int LaneOf(int piece, int pixel, int byte) {
  return (piece / 2) * kPairLanes + (pixel / 2) * 16 + (piece % 2) * 8 + (pixel % 2) * kChannels +
         byte;
}

// A byte's weight and share for coverage a: inked pixels come out opaque
// whatever alpha was under them, and the rest keep every byte.
struct Weights {
  std::uint16_t keep, add;
};
Weights WeightsOf(unsigned a, unsigned colorByte, bool alpha) {
  if (alpha && a != 0) return {0, 255 * 255 + 127};
  return {static_cast<std::uint16_t>(255 - a), static_cast<std::uint16_t>(colorByte * a + 127)};
}

// The first pixel of a row's piece.
inline int StartOf(int piece, int pieces, int lastStart) {
  return piece < pieces - 1 ? piece * kPiece : lastStart;
}

// Where a row's piece lies. No vector type passes through, so the AVX2
// kernel may call it though it does not share its target.
inline std::uint8_t* PieceAt(std::uint8_t* row, int piece, int pieces, int lastStart) {
  return row + kChannels * StartOf(piece, pieces, lastStart);
}

using Kernel = void (*)(std::uint8_t* dst, std::ptrdiff_t stride, const std::uint16_t* lanes,
                        int rows, int pieces, int lastStart);

// Kernels by a row's pieces, 1 to 4, then any count.
struct Kernels {
  Kernel byPieces[5];
};

#if defined(REBROVIK_X86)

// One piece: l its keep lanes, a pair's half of them, at 0 and 16, and
// its add lanes kAddLanes on.
[[gnu::always_inline]] inline __m128i Piece128(__m128i d, const std::uint16_t* l) {
  const __m128i zero = _mm_setzero_si128(), by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  auto* at = reinterpret_cast<const __m128i*>(l);
  __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_loadu_si128(at)),
                             _mm_loadu_si128(at + 4));
  __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_loadu_si128(at + 2)),
                             _mm_loadu_si128(at + 6));
  lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, by255), 7);
  hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, by255), 7);
  return _mm_packus_epi16(lo, hi);
}

// Every piece of a row is read before any is written, so that the last
// piece reads what the one it overlaps found.
template <int kPieces>
[[gnu::always_inline]] inline void Rows128(std::uint8_t* dst, std::ptrdiff_t stride,
                                           const std::uint16_t* lanes, int rows, int pieces,
                                           int lastStart) {
  const int n = kPieces > 0 ? kPieces : pieces;
  const std::ptrdiff_t rowLanes = static_cast<std::ptrdiff_t>((n + 1) / 2) * kPairLanes;
  for (int row = 0; row < rows; ++row, dst += stride, lanes += rowLanes) {
    __m128i d[kPieces > 0 ? kPieces : kMaxPieces];
    for (int p = 0; p < n; ++p) {
      d[p] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(PieceAt(dst, p, n, lastStart)));
    }
    for (int p = 0; p < n; ++p) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(PieceAt(dst, p, n, lastStart)),
                       Piece128(d[p], lanes + (p / 2) * kPairLanes + (p % 2) * 8));
    }
  }
}

template <int kPieces>
void RowsSse2(std::uint8_t* dst, std::ptrdiff_t stride, const std::uint16_t* lanes, int rows,
              int pieces, int lastStart) {
  Rows128<kPieces>(dst, stride, lanes, rows, pieces, lastStart);
}

// The same instructions in their AVX encoding. Where a processor has AVX,
// Qt's vector code leaves the upper halves of the registers in use, and the
// old encoding then pays for every instruction (3 times the blend's time,
// measured); a pass clears them when it starts, but a label that is not a
// number goes through QPainter in the middle of one.
template <int kPieces>
__attribute__((target("avx"))) void RowsAvx(std::uint8_t* dst, std::ptrdiff_t stride,
                                            const std::uint16_t* lanes, int rows, int pieces,
                                            int lastStart) {
  Rows128<kPieces>(dst, stride, lanes, rows, pieces, lastStart);
}

// Two pieces to a register.
template <int kPieces>
__attribute__((target("avx2"))) void RowsAvx2(std::uint8_t* dst, std::ptrdiff_t stride,
                                              const std::uint16_t* lanes, int rows, int pieces,
                                              int lastStart) {
  const int n = kPieces > 0 ? kPieces : pieces;
  const int pairs = n / 2;
  const std::ptrdiff_t rowLanes = static_cast<std::ptrdiff_t>((n + 1) / 2) * kPairLanes;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i by255 = _mm256_set1_epi16(static_cast<short>(0x8081));
  auto piece = [&](int p) { return reinterpret_cast<__m128i*>(PieceAt(dst, p, n, lastStart)); };
  for (int row = 0; row < rows; ++row, dst += stride, lanes += rowLanes) {
    __m256i d[kPieces > 0 ? (kPieces + 1) / 2 : kMaxPieces / 2];
    for (int q = 0; q < pairs; ++q) {
      d[q] = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(piece(2 * q))),
                                     _mm_loadu_si128(piece(2 * q + 1)), 1);
    }
    __m128i odd = _mm_setzero_si128();
    if (n % 2 != 0) odd = _mm_loadu_si128(piece(n - 1));
    for (int q = 0; q < pairs; ++q) {
      // Lambdas would not take the function's target.
      const auto* l = reinterpret_cast<const __m256i*>(lanes + q * kPairLanes);
      __m256i lo = _mm256_add_epi16(
          _mm256_mullo_epi16(_mm256_unpacklo_epi8(d[q], zero), _mm256_loadu_si256(l)),
          _mm256_loadu_si256(l + 2));
      __m256i hi = _mm256_add_epi16(
          _mm256_mullo_epi16(_mm256_unpackhi_epi8(d[q], zero), _mm256_loadu_si256(l + 1)),
          _mm256_loadu_si256(l + 3));
      lo = _mm256_srli_epi16(_mm256_mulhi_epu16(lo, by255), 7);
      hi = _mm256_srli_epi16(_mm256_mulhi_epu16(hi, by255), 7);
      const __m256i out = _mm256_packus_epi16(lo, hi);
      _mm_storeu_si128(piece(2 * q), _mm256_castsi256_si128(out));
      _mm_storeu_si128(piece(2 * q + 1), _mm256_extracti128_si256(out, 1));
    }
    if (n % 2 != 0) {
      _mm_storeu_si128(piece(n - 1), Piece128(odd, lanes + pairs * kPairLanes));
    }
  }
}

__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

constexpr Kernels kSse2{{RowsSse2<0>, RowsSse2<1>, RowsSse2<2>, RowsSse2<3>, RowsSse2<4>}};
constexpr Kernels kAvx{{RowsAvx<0>, RowsAvx<1>, RowsAvx<2>, RowsAvx<3>, RowsAvx<4>}};
constexpr Kernels kAvx2{{RowsAvx2<0>, RowsAvx2<1>, RowsAvx2<2>, RowsAvx2<3>, RowsAvx2<4>}};

#endif

const Kernels* KernelsOf(Simd level) {
#if defined(REBROVIK_X86)
  switch (level) {
    case Simd::Avx2:
      return &kAvx2;
    case Simd::Avx:
      return &kAvx;
    case Simd::Sse2:
      return &kSse2;
    case Simd::None:
      break;
  }
#endif
  (void)level;
  return nullptr;
}

std::atomic<Simd>& TheLevel() {
  static std::atomic<Simd> level{BestSimd()};
  return level;
}

}  // namespace

Simd BestSimd() {
#if defined(REBROVIK_X86)
  // Safe however early the first call comes, static initialisers included.
  static const Simd best = (__builtin_cpu_init(), __builtin_cpu_supports("avx2")) ? Simd::Avx2
                           : __builtin_cpu_supports("avx")                        ? Simd::Avx
                                                                                  : Simd::Sse2;
  return best;
#else
  return Simd::None;
#endif
}

void ClearUpperHalves() {
#if defined(REBROVIK_X86)
  if (BestSimd() != Simd::Sse2) ZeroUpper();
#endif
}

Simd UseSimd(Simd level) {
  const Simd best = BestSimd();
  // Narrower levels come later in the list.
  if (static_cast<int>(level) < static_cast<int>(best)) level = best;
  TheLevel() = level;
  return level;
}

Simd SimdInUse() { return TheLevel(); }

const char* SimdName(Simd level) {
  switch (level) {
    case Simd::Avx2:
      return "AVX2";
    case Simd::Avx:
      return "AVX";
    case Simd::Sse2:
      return "SSE2";
    case Simd::None:
      break;
  }
  return "none";
}

GlyphInk::GlyphInk(const QImage& coverage, QRgb color, QRgb brush)
    : pieces_(coverage.width() <= kPiece ? 1 : (coverage.width() + kPiece - 1) / kPiece),
      lastStart_(std::max(0, coverage.width() - kPiece)),
      width_(coverage.width()),
      height_(coverage.height()) {
  for (int i = 0; i < kChannels; ++i) {
    const int shift = std::endian::native == std::endian::little ? 8 * i : 24 - 8 * i;
    channel_[i] = static_cast<std::uint8_t>((color >> shift) & 0xFF);
    if (shift == 24) alphaByte_ = i;
  }
  coverage_.resize(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    std::memcpy(coverage_.data() + static_cast<std::size_t>(y) * width_, coverage.constScanLine(y),
                static_cast<std::size_t>(width_));
  }
  const int rowLanes = (pieces_ + 1) / 2 * kPairLanes;
  lanes_.resize(static_cast<std::size_t>(rowLanes) * height_);
  for (int y = 0; y < height_; ++y) {
    std::uint16_t* row = lanes_.data() + static_cast<std::size_t>(y) * rowLanes;
    // Lanes no pixel owns, a pair's missing half among them, leave it as it is.
    for (int i = 0; i < rowLanes; i += kPairLanes) {
      std::fill_n(row + i, kAddLanes, std::uint16_t{255});
      std::fill_n(row + i + kAddLanes, kAddLanes, std::uint16_t{127});
    }
    for (int p = 0; p < pieces_; ++p) {
      const bool last = p == pieces_ - 1;
      for (int i = 0; i < kPiece; ++i) {
        const int px = StartOf(p, pieces_, lastStart_) + i;
        if (px >= width_ || (!last && px >= lastStart_)) continue;
        const unsigned a = coverage_[static_cast<std::size_t>(y) * width_ + px];
        for (int c = 0; c < kChannels; ++c) {
          const Weights w = WeightsOf(a, channel_[c], c == alphaByte_);
          row[LaneOf(p, i, c)] = w.keep;
          row[LaneOf(p, i, c) + kAddLanes] = w.add;
        }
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
  auto* dst = reinterpret_cast<std::uint8_t*>(grid.Row(y + top) + x);
  const std::ptrdiff_t stride = grid.stride * kChannels;
  const Kernels* kernels = KernelsOf(TheLevel().load(std::memory_order_relaxed));
  // Whole rows of at least a piece, whatever rows are cut off.
  if (kernels != nullptr && left == 0 && right == width_ && width_ >= kPiece &&
      pieces_ <= kMaxPieces) {
    const int rowLanes = (pieces_ + 1) / 2 * kPairLanes;
    kernels->byPieces[pieces_ <= 4 ? pieces_ : 0](
        dst, stride, lanes_.data() + static_cast<std::ptrdiff_t>(rowLanes) * top, bottom - top,
        pieces_, lastStart_);
    return;
  }
  const std::uint8_t* cov = coverage_.data() + static_cast<std::size_t>(top) * width_;
  for (int row = top; row < bottom; ++row, dst += stride, cov += width_) {
    for (int px = left; px < right; ++px) {
      for (int c = 0; c < kChannels; ++c) {
        const Weights w = WeightsOf(cov[px], channel_[c], c == alphaByte_);
        std::uint8_t& d = dst[px * kChannels + c];
        d = static_cast<std::uint8_t>(Div255(d * unsigned{w.keep} + w.add));
      }
    }
  }
}

void GlyphInk::CopyOverBrush(const PixelGrid& grid, int x, int y) const {
  const int width = width_, height = height_;
  const std::ptrdiff_t stride = grid.stride;
  const std::uint32_t* from = overBrush_.data();
  std::uint32_t* to = grid.Row(y) + x;
  constexpr int kFour = 4 * sizeof(std::uint32_t);
  if (width >= 4 && width <= 8) {  // a digit's row: two blocks that may overlap
    for (int row = 0; row < height; ++row, from += width, to += stride) {
      std::memcpy(to, from, kFour);
      std::memcpy(to + width - 4, from + width - 4, kFour);
    }
    return;
  }
  for (int row = 0; row < height; ++row, from += width, to += stride) {
    if (width < 4) {
      for (int i = 0; i < width; ++i) to[i] = from[i];
      continue;
    }
    // Blocks of four, the last one overlapping the one before it rather than
    // ending in a loop of single pixels.
    for (int i = 0; i + 4 < width; i += 4) std::memcpy(to + i, from + i, kFour);
    std::memcpy(to + width - 4, from + width - 4, kFour);
  }
}

}  // namespace platform

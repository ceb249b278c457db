// A character's coverage made ready for one font colour and one brush, so
// that the thousands of labels of a repaint are written a row at a time: no
// text layout, no painter, and no test per pixel. QPainter draws the same
// text with other roundings (about half of a label's inked pixels come out
// otherwise) and at the cost of a painter per label.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/pixel_grid.h"

namespace platform {

// The vector instructions a blend may use, the widest first: AVX is SSE2's
// 128 bits in AVX's encoding. Every level gives the same pixels.
enum class Simd { Avx2, Avx, Sse2, None };

// The widest level that both this build and this processor have.
Simd BestSimd();
// The level blends use from now on, at most BestSimd(): tests and benchmarks
// pin a narrower one to see it. Returns the level taken.
Simd UseSimd(Simd level);
Simd SimdInUse();
const char* SimdName(Simd level);
// Qt's fill leaves the upper halves of the AVX registers in use, and until
// they are cleared every SSE instruction in the old encoding, which is most
// of this program's, pays for it: called after Qt's vector code.
void ClearUpperHalves();

class GlyphInk {
 public:
  GlyphInk() = default;
  // coverage: Format_Alpha8; colour and brush: opaque.
  GlyphInk(const QImage& coverage, QRgb color, QRgb brush);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Each channel d under the ink, top-left corner at (x, y), becomes
  // (d (255 - a) + c a) / 255 rounded, for coverage a and colour channel c;
  // where a is 0 it stays. Clipped to the grid. Nothing outside the ink's
  // box is read or written, so the glyphs of a label, side by side, never
  // wait on each other's stores.
  void Blend(const PixelGrid& grid, int x, int y) const;
  // The same where every pixel under the ink holds the brush colour, as in
  // a solid label box: the blended pixels are copied. The ink lies on the
  // grid whole.
  void CopyOverBrush(const PixelGrid& grid, int x, int y) const;

 private:
  // A row goes in pieces of four pixels: at 0, 4, 8 and so on, the last one
  // ending with the row and overlapping the one before, which leaves the
  // overlap as it found it. Per pair of pieces and byte of a pixel: the
  // weight of the destination, then the colour's share with the rounding
  // term, so a byte becomes (d keep + add) / 255, a multiply and a shift.
  int pieces_ = 0;     // per row
  int lastStart_ = 0;  // the last piece's first pixel
  std::vector<std::uint16_t> lanes_;
  std::vector<std::uint8_t> coverage_;  // width_ x height_, for clipped rows
  std::uint8_t channel_[4] = {};        // the colour's bytes in memory order
  int alphaByte_ = 3;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> overBrush_;  // width_ x height_
};

}  // namespace platform

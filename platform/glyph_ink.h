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

class GlyphInk {
 public:
  GlyphInk() = default;
  // coverage: Format_Alpha8; colour and brush: opaque.
  GlyphInk(const QImage& coverage, QRgb color, QRgb brush);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Each channel d under the ink, top-left corner at (x, y), becomes
  // (d (255 - a) + c a) / 255 rounded, for coverage a and colour channel c;
  // where a is 0 it stays. Clipped to the grid.
  void Blend(const PixelGrid& grid, int x, int y) const;
  // The same where every pixel under the ink holds the brush colour, as in
  // a solid label box: the blended pixels are copied. The ink lies on the
  // grid whole.
  void CopyOverBrush(const PixelGrid& grid, int x, int y) const;

  static constexpr int kBlock = 4;  // pixels blended at once

 private:
  // Per pixel and byte of a pixel, in blocks of kBlock pixels: the weight of
  // the destination, then the colour's share with the rounding term, so a
  // byte becomes (d keep + add) / 255, a multiply and a shift. Rows run to
  // whole blocks; the pixels past the coverage keep their destination.
  std::uint16_t* Lanes(int x, int y);
  int width_ = 0, height_ = 0, blocks_ = 0;
  std::vector<std::uint16_t> lanes_;
  std::vector<std::uint32_t> overBrush_;  // width_ x height_
};

}  // namespace platform

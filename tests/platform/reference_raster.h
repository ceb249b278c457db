// The surface's lines and labels as they were first written, one pixel at a
// time: the new writers must set exactly these pixels, so the tests keep this
// plain version to compare them with.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "drawing/canvas.h"

namespace platform::reference {

__extension__ typedef __int128 Wide;

inline std::int64_t FloorDiv(Wide n, std::int64_t d) {  // d > 0
  Wide q = n / d;
  if (n % d != 0 && n < 0) --q;
  return static_cast<std::int64_t>(q);
}

// Steps along the major axis from one end to the other, both included, and
// at each step covers `width` pixels across it, centred on the ideal line,
// each pixel tested against the w x h grid on its own.
template <class Plot>
void RasterLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width,
                int w, int h, Plot&& plot) {
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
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
  if (da == 0) {
    cover(a1, b1);
    return;
  }
  const std::int64_t den = 2 * da;
  const Wide num = Wide{2} * db * (from - a1) + da;
  std::int64_t q = FloorDiv(num, den);
  std::int64_t r = static_cast<std::int64_t>(num - Wide{q} * den);
  const std::int64_t step = 2 * db;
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

enum class Mode { Copy, NotXor };
enum class Brush { Solid, Clear };

// The window's canvas as it drew before its writers worked by runs: the same
// settings, the same image, every pixel plotted and blended on its own.
class Canvas : public drawing::Canvas {
 public:
  Canvas(QSize size, qreal devicePixelRatio);

  void MoveTo(std::int64_t x, std::int64_t y) override { penX_ = x, penY_ = y; }
  void LineTo(std::int64_t x, std::int64_t y) override;
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;
  void SetPenColor(drawing::Color c) override { penColor_ = QColor(c.r, c.g, c.b); }

  void SetPenWidth(int width) { penWidth_ = width; }
  void SetPenMode(Mode mode) { mode_ = mode; }
  void SetBrushColor(QColor color) { brushColor_ = color; }
  void SetBrushStyle(Brush style) { brush_ = style; }
  void SetFontColor(QColor color) { fontColor_ = color; }
  void SetFont(const QFont& font);
  void Fill(QColor color) { image_.fill(color); }
  QImage& Image() { return image_; }

 private:
  struct Glyph {
    QImage coverage;
    QPoint offset;
    qreal advance = 0;
  };
  struct Numbers {
    int ascent = 0, height = 0;
    std::array<Glyph, 11> glyphs;
  };
  const Numbers& Glyphs();
  void FillRect(const QRect& logical, QColor color);
  QRect OnSurface(std::int64_t left, std::int64_t top, std::int64_t right,
                  std::int64_t bottom) const;

  QImage image_;
  qreal dpr_;
  std::int64_t penX_ = 0, penY_ = 0;
  QColor penColor_ = Qt::black;
  int penWidth_ = 1;
  Mode mode_ = Mode::Copy;
  QColor brushColor_ = Qt::white;
  Brush brush_ = Brush::Solid;
  QColor fontColor_ = Qt::black;
  QFont font_;
  std::optional<Numbers> numbers_;
};

}  // namespace platform::reference

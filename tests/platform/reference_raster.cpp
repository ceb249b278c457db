/*
 * Draws lines and labels straight into an image, pixel by pixel. LineTo scales both ends to device
 * pixels and hands them to the header's RasterLine, while TextOut blends cached masks for text
 * made of digits and minus signs and gives other text to QPainter. Coordinates arrive in logical
 * units and are multiplied by the pixel ratio on the way to the pixels. The masks belong to the
 * current font, so SetFont drops them and Glyphs rebuilds them at the next use.
 */
#include "tests/platform/reference_raster.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace platform::reference {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
// Ends held within 2^40 give at most 2^41 after scaling by a ratio of 2, and a difference of at
// most 2^42, so the 64-bit subtractions in RasterLine cannot overflow and the detour through
// double stays exact.
constexpr std::int64_t kFar = std::int64_t{1} << 40;

std::int64_t PullIn(std::int64_t v) { return std::clamp(v, -kFar, kFar); }

// Returns the index into Numbers::glyphs: '7' gives 7, '-' gives 10, and other characters give -1,
// those below '0' included.
int GlyphIndex(QChar c) {
  if (c == u'-') return 10;
  const int d = c.unicode() - u'0';
  return d >= 0 && d <= 9 ? d : -1;
}

QRgb Blend(QRgb dst, QRgb color, int a) {
  // Division truncates toward zero, so the 127 added for rounding takes the sign of the
  // difference. From 255 toward 0 at coverage 128, (-32640 - 127) / 255 is -128, which leaves 127.
  // Coverage 255 gives exactly the new colour.
  auto mix = [a](int d, int c) { return d + ((c - d) * a + (c >= d ? 127 : -127)) / 255; };
  return kOpaque | (mix(qRed(dst), qRed(color)) << 16) | (mix(qGreen(dst), qGreen(color)) << 8) |
         mix(qBlue(dst), qBlue(color));
}

}  // namespace

Canvas::Canvas(QSize size, qreal devicePixelRatio)
    : image_((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32),
      dpr_(devicePixelRatio) {
  image_.setDevicePixelRatio(dpr_);
  image_.fill(Qt::white);
}

void Canvas::SetFont(const QFont& font) {
  font_ = font;
  numbers_.reset();
}

const Canvas::Numbers& Canvas::Glyphs() {
  if (numbers_) return *numbers_;
  Numbers& n = numbers_.emplace();
  const QFontMetricsF metrics(font_);
  n.ascent = static_cast<int>(std::lround(metrics.ascent()));
  n.height = static_cast<int>(std::ceil(metrics.height()));
  const QString chars = QStringLiteral("0123456789-");
  for (int i = 0; i < 11; ++i) {
    Glyph& g = n.glyphs[i];
    g.advance = metrics.horizontalAdvance(chars[i]);
    // The margin catches ink that leans out of the advance box; without it that ink would be
    // missing from the mask.
    const int margin = 3;
    const QSize logical(static_cast<int>(std::ceil(g.advance)) + 2 * margin, n.height + 2 * margin);
    QImage art((QSizeF(logical) * dpr_).toSize(), QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    art.setDevicePixelRatio(dpr_);
    QPainter p(&art);
    p.setFont(font_);
    p.setPen(Qt::black);
    p.drawText(QPointF(margin, margin + n.ascent), QString(chars[i]));
    p.end();
    const QImage coverage = art.convertToFormat(QImage::Format_Alpha8);
    QRect ink;
    for (int cy = 0; cy < coverage.height(); ++cy) {
      for (int cx = 0; cx < coverage.width(); ++cx) {
        if (coverage.constScanLine(cy)[cx] != 0) ink |= QRect(cx, cy, 1, 1);
      }
    }
    g.coverage = coverage.copy(ink);
    const int corner = static_cast<int>(std::lround(margin * dpr_));
    // Device pixels from the label's top-left corner to the ink, negative where ink starts left of
    // or above that corner.
    g.offset = ink.topLeft() - QPoint(corner, corner);
  }
  return n;
}

QRect Canvas::OnSurface(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom) const {
  const QRect whole(QPoint(0, 0), image_.deviceIndependentSize().toSize());
  left = std::max<std::int64_t>(left, whole.left());
  top = std::max<std::int64_t>(top, whole.top());
  right = std::min<std::int64_t>(right, whole.right());
  bottom = std::min<std::int64_t>(bottom, whole.bottom());
  if (left > right || top > bottom) return {};
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

void Canvas::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t fx = PullIn(penX_), fy = PullIn(penY_), tx = PullIn(x), ty = PullIn(y);
  // The pen keeps the unclamped position; ends that clamp to the same point draw nothing but still
  // move it.
  penX_ = x;
  penY_ = y;
  if (fx == tx && fy == ty) return;
  auto device = [this](std::int64_t v) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * dpr_));
  };
  const int width = std::max(1, static_cast<int>(std::lround(penWidth_ * dpr_)));
  const QRgb color = penColor_.rgb() | kOpaque;
  RasterLine(device(fx), device(fy), device(tx), device(ty), width, image_.width(), image_.height(),
             [&](int px, int py) {
               QRgb& d = reinterpret_cast<QRgb*>(image_.scanLine(py))[px];
               // With a black pen this is the complement of d, and with any colour a second pass
               // gives d back.
               d = mode_ == Mode::NotXor ? (~(color ^ d) | kOpaque) : color;
             });
}

void Canvas::FillRect(const QRect& logical, QColor color) {
  const QRect device = QRect(QPoint(static_cast<int>(std::lround(logical.left() * dpr_)),
                                    static_cast<int>(std::lround(logical.top() * dpr_))),
                             (QSizeF(logical.size()) * dpr_).toSize())
                           .intersected(image_.rect());
  for (int py = device.top(); py <= device.bottom(); ++py) {
    for (int px = device.left(); px <= device.right(); ++px) {
      reinterpret_cast<QRgb*>(image_.scanLine(py))[px] = color.rgb() | kOpaque;
    }
  }
}

void Canvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  bool number = true;
  qreal width = 0;
  // One other character sends the whole text to QPainter. Empty text passes as a number of width
  // 0.
  for (QChar c : s) {
    const int i = GlyphIndex(c);
    if (i < 0) {
      number = false;
      break;
    }
    width += Glyphs().glyphs[i].advance;
  }
  if (!number) width = QFontMetricsF(font_).horizontalAdvance(s);
  const int boxWidth = static_cast<int>(std::ceil(width));
  x = PullIn(x);
  y = PullIn(y);
  const int fontHeight = Glyphs().height;
  // A font height of slack on each side keeps labels whose ink leans out of the box. Passing this
  // test also means x and y fit in an int for the casts below.
  if (OnSurface(x - fontHeight, y - fontHeight, x + boxWidth + fontHeight, y + 2 * fontHeight)
          .isEmpty()) {
    return;
  }
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  if (!number) {
    QPainter p(&image_);
    if (brush_ == Brush::Solid) p.fillRect(QRect(ix, iy, boxWidth, fontHeight), brushColor_);
    p.setFont(font_);
    p.setPen(fontColor_);
    p.drawText(QPointF(ix, iy + Glyphs().ascent), s);
    return;
  }
  if (brush_ == Brush::Solid) FillRect(QRect(ix, iy, boxWidth, fontHeight), brushColor_);
  qreal pen = ix;
  for (QChar c : s) {
    const Glyph& g = Glyphs().glyphs[GlyphIndex(c)];
    // The pen advances in fractions and is rounded afresh for each glyph, so errors do not add up:
    // an advance of 6.4 at ratio 1 starts glyphs at 0, 6, 13 and 19.
    const int gx = static_cast<int>(std::lround(pen * dpr_)) + g.offset.x();
    const int gy = static_cast<int>(std::lround(iy * dpr_)) + g.offset.y();
    pen += g.advance;
    for (int cy = 0; cy < g.coverage.height(); ++cy) {
      for (int cx = 0; cx < g.coverage.width(); ++cx) {
        const int a = g.coverage.constScanLine(cy)[cx];
        if (a == 0 || !image_.rect().contains(gx + cx, gy + cy)) continue;
        QRgb& d = reinterpret_cast<QRgb*>(image_.scanLine(gy + cy))[gx + cx];
        d = Blend(d, fontColor_.rgb(), a);
      }
    }
  }
}

}  // namespace platform::reference

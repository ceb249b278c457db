#include "platform/surface_canvas.h"

#include <QFontMetricsF>
#include <QMetaMethod>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/raster_line.h"
#include "platform/segment_clip.h"

// Where Qt does the same job exactly it does it (filling the whole surface).
// Three pieces stay our own: Qt has no fill bounded by a border colour;
// QPainter's 2-pixel line is a band 2 pixels wide across its direction, not 2
// pixels across its major axis, so its diagonals set other and more pixels,
// and its inverting mode, which the path tool's band needs, is many times
// slower; and labels come one TextOut at a time, which blending cached glyph
// ink serves without opening a painter or laying out text, in the pixels the
// labels have always had.

namespace platform {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

// Far enough out that nothing beyond it can reach the surface, near enough
// that the rasterizer's products of coordinates stay well within reach.
constexpr std::int64_t kFar = std::int64_t{1} << 40;

std::int64_t PullIn(std::int64_t v) { return std::clamp(v, -kFar, kFar); }

// std::lround without the call, for |v| < 2^52, where v minus its whole
// part is exact: a label's dozen roundings add up over a repaint.
int RoundToInt(double v) {
  const auto whole = static_cast<std::int64_t>(v);
  const double part = v - static_cast<double>(whole);
  return static_cast<int>(whole + (part >= 0.5) - (part <= -0.5));
}

// Bytes, not characters: a byte of a longer UTF-8 character is never a digit.
int NumberGlyphIndex(char c) {
  if (c == '-') return 10;
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

QColor ToQColor(drawing::Color c) { return QColor(c.r, c.g, c.b); }

SurfaceCanvas::SurfaceCanvas(QSize size, qreal devicePixelRatio)
    : image_((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32),
      dpr_(devicePixelRatio) {
  image_.setDevicePixelRatio(dpr_);
  image_.fill(Qt::white);
  logicalSize_ = image_.deviceIndependentSize().toSize();
  grid_ = PixelGrid{nullptr, image_.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb)),
                    image_.width(), image_.height()};
}

// Once per drawing call: bits() makes the image our own if a copy shares it.
// A view's image is shared by nothing, and asking Qt was an eighth of a
// band's time.
PixelGrid SurfaceCanvas::Pixels() {
  if (!view_) grid_.bits = reinterpret_cast<std::uint32_t*>(image_.bits());
  return grid_;
}

template <class Draw>
void SurfaceCanvas::ForEachTarget(const QRect& deviceBox, Draw&& draw) {
  const PixelGrid grid = Pixels();
  if (!clipped_) {
    draw(grid, 0, 0);
    return;
  }
  // Thousands of calls a pass: the test inline, not QRect's.
  const int left = deviceBox.left(), top = deviceBox.top();
  const int right = deviceBox.right(), bottom = deviceBox.bottom();
  for (const QRect& r : clip_) {  // by their tops
    if (r.top() > bottom) break;
    if (r.right() < left || r.left() > right || r.bottom() < top) continue;
    const PixelGrid part{grid.bits + r.top() * grid.stride + r.left(), grid.stride, r.width(),
                         r.height()};
    draw(part, r.left(), r.top());
  }
}

bool SurfaceCanvas::MayTouch(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) const {
  auto meets = [&](const QRect& r) {
    return left <= r.right() && right >= r.left() && top <= r.bottom() && bottom >= r.top();
  };
  if (!clipped_) return meets(WholeSurface());
  if (!meets(clipBounds_)) return false;
  // A region's few rectangles often lie far apart: a change's bands, a
  // closed dialog's place. They come by their tops.
  for (const QRect& r : clipParts_) {
    if (r.top() > bottom) break;
    if (meets(r)) return true;
  }
  return false;
}

bool SurfaceCanvas::MayTouchNear(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                                 std::int64_t reach) const {
  const std::int64_t left = std::min(x1, x2) - reach, top = std::min(y1, y2) - reach;
  const std::int64_t right = std::max(x1, x2) + reach, bottom = std::max(y1, y2) + reach;
  if (!clipped_) return MayTouch(left, top, right, bottom);
  if (left > clipBounds_.right() || right < clipBounds_.left() || top > clipBounds_.bottom() ||
      bottom < clipBounds_.top()) {
    return false;
  }
  // Each part grown by the reach, and a pixel more for the rounding of
  // doubles: a long line's box meets parts it passes by.
  const double grow = static_cast<double>(reach) + 1;
  const double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
  const double bx = static_cast<double>(x2), by = static_cast<double>(y2);
  for (const QRect& r : clipParts_) {  // by their tops
    if (r.top() > bottom + 1) break;
    if (r.bottom() < top - 1 || r.right() < left - 1 || r.left() > right + 1) continue;
    if (SegmentMeets(ax, ay, bx, by,
                     {r.left() - grow, r.top() - grow, r.right() + grow, r.bottom() + grow})) {
      return true;
    }
  }
  return false;
}

std::int64_t SurfaceCanvas::ReachableArea() const {
  if (!clipped_) return std::int64_t{logicalSize_.width()} * logicalSize_.height();
  std::int64_t area = 0;
  for (const QRect& r : clipParts_) area += std::int64_t{r.width()} * r.height();
  return area;
}

int SurfaceCanvas::TextWidth(const std::string& text) const {
  const std::optional<qreal> number = NumberWidth(text);
  return static_cast<int>(std::ceil(
      number ? *number : QFontMetricsF(font_).horizontalAdvance(QString::fromStdString(text))));
}

drawing::Canvas::Reach SurfaceCanvas::LabelReach() const {
  const NumberFont& n = Numbers();
  const std::int64_t each = static_cast<std::int64_t>(std::ceil(n.widest));
  // Past the last character's pen by its ink; the box ends within `each`
  // characters.
  const Box r = NumberReach(0, 0, 0);
  return {std::max(-r.left, -r.top), r.right, r.bottom, each};
}

drawing::Canvas::Box SurfaceCanvas::NumberReach(std::int64_t x, std::int64_t y, int width) const {
  const NumberFont& n = Numbers();
  return {x - n.left, y - n.up, x + width + n.right, y + n.height + n.down};
}

drawing::Canvas::Box SurfaceCanvas::TextReachOf(std::int64_t x, std::int64_t y, bool number,
                                                int width) const {
  if (number) return NumberReach(x, y, width);
  // Qt's text may stand out further than a number's glyphs.
  const std::int64_t height = Numbers().height;
  return {x - height, y - height, x + width + height, y + 2 * height};
}

drawing::Canvas::Box SurfaceCanvas::TextReach(std::int64_t x, std::int64_t y,
                                              const std::string& text) const {
  const std::optional<qreal> numberWidth = NumberWidth(text);
  const int width = numberWidth ? static_cast<int>(std::ceil(*numberWidth)) : TextWidth(text);
  return TextReachOf(x, y, numberWidth.has_value(), width);
}

void SurfaceCanvas::SetClip(const QRegion& region) {
  clip_.clear();
  clipParts_.clear();
  const QRegion inside = region & WholeSurface();
  clipBounds_ = inside.boundingRect();
  for (const QRect& r : inside) clipParts_.push_back(r);
  const QRegion device = QTransform::fromScale(dpr_, dpr_).map(region) & image_.rect();
  for (const QRect& r : device) clip_.push_back(r);
  SortByTops();
  clipped_ = true;
}

// A region's rectangles come so already; the tests of a part stop at the
// first below what they look for.
void SurfaceCanvas::SortByTops() {
  auto byTop = [](const QRect& a, const QRect& b) { return a.top() < b.top(); };
  std::sort(clip_.begin(), clip_.end(), byTop);
  std::sort(clipParts_.begin(), clipParts_.end(), byTop);
}

void SurfaceCanvas::ViewRowsOf(SurfaceCanvas& whole, int top, int bottom) {
  whole.Inks();  // here, once: each view copies them
  // Glyphs are of a pixel ratio; a buffer that moved (a copy of the picture
  // was taken) keeps them.
  if (dpr_ != whole.dpr_) numbers_.reset();
  uchar* const bits = whole.image_.bits();
  if (image_.constBits() != bits || image_.size() != whole.image_.size() ||
      image_.bytesPerLine() != whole.image_.bytesPerLine() || dpr_ != whole.dpr_) {
    // Over the other's buffer, not a copy of it: nothing here shares this
    // image, so writing to it never detaches.
    image_ = QImage(bits, whole.image_.width(), whole.image_.height(), whole.image_.bytesPerLine(),
                    whole.image_.format());
    image_.setDevicePixelRatio(whole.dpr_);
    dpr_ = whole.dpr_;
    logicalSize_ = whole.logicalSize_;
    grid_ = whole.grid_;
    grid_.bits = reinterpret_cast<std::uint32_t*>(bits);
    view_ = true;
  }
  penColor_ = whole.penColor_;
  penWidth_ = whole.penWidth_;
  penMode_ = whole.penMode_;
  brushColor_ = whole.brushColor_;
  brushRgb_ = whole.brushRgb_;
  brushStyle_ = whole.brushStyle_;
  fontColor_ = whole.fontColor_;
  fontRgb_ = whole.fontRgb_;
  penPos_ = whole.penPos_;
  if (!numbers_ || font_ != whole.font_) {
    font_ = whole.font_;
    numbers_ = whole.numbers_;
    inkColors_.reset();
  }
  if (inkColors_ != whole.inkColors_) {
    inks_ = whole.inks_;
    inkColors_ = whole.inkColors_;
  }

  // The device rows exactly; for the culling, the logical rows that hold them.
  const QRect rows(0, top, image_.width(), std::max(0, bottom - top));
  const int logicalTop = static_cast<int>(std::floor(top / dpr_));
  const int logicalBottom = static_cast<int>(std::ceil(bottom / dpr_));
  const QRect logicalRows(0, logicalTop, logicalSize_.width(),
                          std::max(0, logicalBottom - logicalTop));
  clip_.clear();
  clipParts_.clear();
  clipBounds_ = QRect();
  auto keep = [](std::vector<QRect>& into, const QRect& r) {
    if (!r.isEmpty()) into.push_back(r);
  };
  if (whole.clipped_) {
    for (const QRect& r : whole.clip_) keep(clip_, r & rows);
    for (const QRect& r : whole.clipParts_) keep(clipParts_, r & logicalRows);
  } else {
    keep(clip_, image_.rect() & rows);
    keep(clipParts_, WholeSurface() & logicalRows);
  }
  for (const QRect& r : clipParts_) clipBounds_ |= r;
  SortByTops();
  clipped_ = true;
}

void SurfaceCanvas::SetFont(const QFont& font) {
  font_ = font;
  numbers_.reset();
  inkColors_.reset();
}

void SurfaceCanvas::SetState(const DrawingState& state) {
  penColor_ = state.pen.rgb();
  penWidth_ = state.penWidth;
  penMode_ = state.penMode;
  SetBrushColor(state.brush);
  brushStyle_ = state.brushStyle;
  SetFontColor(state.font);
}

// Built on first use: most starts draw no label, and loading a font and
// rendering eleven characters is a good part of a start's cost.
const SurfaceCanvas::NumberFont& SurfaceCanvas::Numbers() const {
  if (numbers_) return *numbers_;
  NumberFont& n = numbers_.emplace();
  const QFontMetricsF metrics(font_);
  n.ascent = static_cast<int>(std::lround(metrics.ascent()));
  n.height = static_cast<int>(std::ceil(metrics.height()));
  const QString chars = QStringLiteral("0123456789-");
  for (int i = 0; i < 11; ++i) {
    Glyph& g = n.glyphs[i];
    g.advance = metrics.horizontalAdvance(chars[i]);
    n.widest = std::max(n.widest, g.advance);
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
    // Keep only the inked box: most of the cell is empty.
    const QImage coverage = art.convertToFormat(QImage::Format_Alpha8);
    QRect ink;
    for (int cy = 0; cy < coverage.height(); ++cy) {
      const uchar* row = coverage.constScanLine(cy);
      for (int cx = 0; cx < coverage.width(); ++cx) {
        if (row[cx] != 0) ink |= QRect(cx, cy, 1, 1);
      }
    }
    g.coverage = coverage.copy(ink);
    const int corner = static_cast<int>(std::lround(margin * dpr_));
    g.offset = ink.topLeft() - QPoint(corner, corner);
    n.ink |= QRect(g.offset, g.coverage.size());
  }
  // Device ink to logical pixels, a pixel more for the rounding of each end
  // and one for the pen's sum of advances.
  auto out = [this](int device) {
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(device / dpr_)) + 2);
  };
  n.left = out(-n.ink.left());
  n.up = out(-n.ink.top());
  n.right = out(n.ink.right());
  n.down = out(n.ink.bottom() - static_cast<int>(std::floor(n.height * dpr_)));
  return n;
}

QRect SurfaceCanvas::OnSurface(std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom) const {
  const QRect whole = WholeSurface();
  left = std::max<std::int64_t>(left, whole.left());
  top = std::max<std::int64_t>(top, whole.top());
  right = std::min<std::int64_t>(right, whole.right());
  bottom = std::min<std::int64_t>(bottom, whole.bottom());
  if (left > right || top > bottom) return {};
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

void SurfaceCanvas::MoveTo(std::int64_t x, std::int64_t y) { penPos_ = {x, y}; }

void SurfaceCanvas::LineTo(std::int64_t x, std::int64_t y) {
  const Position from{PullIn(penPos_.x), PullIn(penPos_.y)}, to{PullIn(x), PullIn(y)};
  penPos_ = {x, y};
  if (from == to) return;  // a zero-length line draws nothing
  const int margin = penWidth_ + 1;
  if (OutsideClip(std::min(from.x, to.x) - margin, std::min(from.y, to.y) - margin,
                  std::max(from.x, to.x) + margin, std::max(from.y, to.y) + margin)) {
    return;
  }
  const int width = std::max(1, RoundToInt(penWidth_ * dpr_));
  auto device = [this](std::int64_t v) {
    if (dpr_ == 1) return v;  // exact: |v| <= 2^40
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * dpr_));
  };
  const std::int64_t dx1 = device(from.x), dy1 = device(from.y);
  const std::int64_t dx2 = device(to.x), dy2 = device(to.y);
  // The device box the band may touch, pulled in to int.
  auto near = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 29), 1 << 29));
  };
  const QRect box(QPoint(near(std::min(dx1, dx2) - width), near(std::min(dy1, dy2) - width)),
                  QPoint(near(std::max(dx1, dx2) + width), near(std::max(dy1, dy2) + width)));
  // A long line's box meets many parts of a clip that the line passes by;
  // finding that out costs less than the rasterizer's set-up. A line whose
  // columns or rows all lie within the part's, as in a band of rows, meets
  // it wherever its box does.
  const double reach = width + 1.0;
  const std::int64_t left = std::min(dx1, dx2), right = std::max(dx1, dx2);
  const std::int64_t top = std::min(dy1, dy2), bottom = std::max(dy1, dy2);
  auto line = [&](auto&& op) {
    ForEachTarget(box, [&](const PixelGrid& grid, int x, int y) {
      const bool within =
          (left >= x && right < x + grid.width) || (top >= y && bottom < y + grid.height);
      if (clipped_ && !within &&
          !SegmentMeets(static_cast<double>(dx1 - x), static_cast<double>(dy1 - y),
                        static_cast<double>(dx2 - x), static_cast<double>(dy2 - y),
                        {-reach, -reach, grid.width - 1 + reach, grid.height - 1 + reach})) {
        return;
      }
      RasterLine(dx1 - x, dy1 - y, dx2 - x, dy2 - y, width, grid, op);
    });
  };
  const QRgb color = penColor_ | kOpaque;
  if (penMode_ == PenMode::NotXor) {
    const QRgb flip = ~color;  // ~(color ^ d) is d ^ ~color
    line([flip](std::uint32_t d) { return (d ^ flip) | kOpaque; });
  } else {
    line([color](std::uint32_t) { return color; });
  }
  TellLine(from, to, margin);
}

// In pieces along the line: a long diagonal's box is mostly what it missed,
// and a repaint that must wipe the line paints where it is told.
void SurfaceCanvas::TellLine(Position from, Position to, int margin) {
  // A paint pass, or a canvas of its own: nobody listens.
  static const QMetaMethod told = QMetaMethod::fromSignal(&SurfaceCanvas::changed);
  if (signalsBlocked() || !isSignalConnected(told)) return;
  const QRect whole = WholeSurface();
  const double dx = static_cast<double>(to.x - from.x), dy = static_cast<double>(to.y - from.y);
  const auto part = ClipSegment(static_cast<double>(from.x), static_cast<double>(from.y), dx, dy,
                                {whole.left() - margin - 1.0, whole.top() - margin - 1.0,
                                 whole.right() + margin + 1.0, whole.bottom() + margin + 1.0});
  if (!part) return;
  const auto [t0, t1] = *part;
  constexpr double kPiece = 32;
  const double span = (t1 - t0) * std::max(std::abs(dx), std::abs(dy));
  const int pieces = std::max(1, static_cast<int>(std::ceil(span / kPiece)));
  // A pixel more each way for the roundings of doubles.
  const std::int64_t reach = margin + 1;
  for (int i = 0; i < pieces; ++i) {
    const double ta = t0 + (t1 - t0) * i / pieces, tb = t0 + (t1 - t0) * (i + 1) / pieces;
    const double xa = static_cast<double>(from.x) + ta * dx,
                 xb = static_cast<double>(from.x) + tb * dx;
    const double ya = static_cast<double>(from.y) + ta * dy,
                 yb = static_cast<double>(from.y) + tb * dy;
    const QRect touched = OnSurface(static_cast<std::int64_t>(std::floor(std::min(xa, xb))) - reach,
                                    static_cast<std::int64_t>(std::floor(std::min(ya, yb))) - reach,
                                    static_cast<std::int64_t>(std::ceil(std::max(xa, xb))) + reach,
                                    static_cast<std::int64_t>(std::ceil(std::max(ya, yb))) + reach);
    if (!touched.isEmpty()) changed(touched);
  }
}

QRect SurfaceCanvas::DeviceBox(const QRect& logical) const {
  const int left = RoundToInt(logical.left() * dpr_), top = RoundToInt(logical.top() * dpr_);
  const QSize size = dpr_ == 1 ? logical.size() : (QSizeF(logical.size()) * dpr_).toSize();
  // Cut to the image here rather than in Qt: a pass asks for every label.
  const int l = std::max(left, 0), t = std::max(top, 0);
  const int r = std::min(left + size.width(), image_.width()) - 1;
  const int b = std::min(top + size.height(), image_.height()) - 1;
  if (l > r || t > b) return {};
  return QRect(QPoint(l, t), QPoint(r, b));
}

// A label's box is a few hundred pixels: less than opening a painter costs.
void SurfaceCanvas::FillDeviceRect(const PixelGrid& grid, const QRect& device, QRgb color) {
  if (device.isEmpty()) return;
  const int n = device.width();
  const QRgb c = color | kOpaque;
  const QRgb four[4] = {c, c, c, c};
  for (int py = device.top(); py <= device.bottom(); ++py) {
    QRgb* row = grid.Row(py) + device.left();
    if (n < 4) {
      std::fill_n(row, n, c);
      continue;
    }
    // Blocks of four, the last one overlapping: a label's row is short.
    for (int i = 0; i + 4 < n; i += 4) std::memcpy(row + i, four, sizeof four);
    std::memcpy(row + n - 4, four, sizeof four);
  }
}

std::optional<qreal> SurfaceCanvas::NumberWidth(const std::string& text) const {
  const NumberFont& numbers = Numbers();
  qreal width = 0;
  for (char c : text) {
    const int i = NumberGlyphIndex(c);
    if (i < 0) return std::nullopt;
    width += numbers.glyphs[i].advance;
  }
  return width;
}

const std::array<GlyphInk, 11>& SurfaceCanvas::Inks() {
  const InkColors colors{fontRgb_ | kOpaque, brushRgb_ | kOpaque};
  if (inkColors_ != colors) {
    for (int i = 0; i < 11; ++i) {
      inks_[i] = GlyphInk(Numbers().glyphs[i].coverage, colors.font, colors.brush);
    }
    inkColors_ = colors;
  }
  return inks_;
}

void SurfaceCanvas::DrawNumber(int x, int y, const std::string& text, qreal width) {
  const NumberFont& numbers = Numbers();
  const bool solid = brushStyle_ == BrushStyle::Solid;
  const QRect box =
      solid ? DeviceBox(QRect(x, y, static_cast<int>(std::ceil(width)), numbers.height)) : QRect();
  const std::array<GlyphInk, 11>& inks = Inks();
  const int deviceY = RoundToInt(y * dpr_);
  // The clip's parts near the ink and the box; a device pixel more for the
  // pen's sum of advances.
  int left = RoundToInt(x * dpr_) + numbers.ink.left() - 1, top = deviceY + numbers.ink.top();
  int right = RoundToInt((x + width) * dpr_) + numbers.ink.right() + 1;
  int bottom = deviceY + numbers.ink.bottom();
  if (!box.isEmpty()) {  // inline, not QRect's union: a pass asks for every label
    left = std::min(left, box.left());
    top = std::min(top, box.top());
    right = std::max(right, box.right());
    bottom = std::max(bottom, box.bottom());
  }
  const QRect near(QPoint(left, top), QPoint(right, bottom));
  ForEachTarget(near, [&](const PixelGrid& grid, int ox, int oy) {
    const QRect part(ox, oy, grid.width, grid.height);
    const QRect boxHere = box & part;
    if (solid) FillDeviceRect(grid, boxHere.translated(-ox, -oy), brushRgb_);
    int inkedTo = std::numeric_limits<int>::min();
    qreal pen = x;
    for (char c : text) {
      const int i = NumberGlyphIndex(c);
      const Glyph& g = numbers.glyphs[i];
      const GlyphInk& ink = inks[i];
      const int gx = RoundToInt(pen * dpr_) + g.offset.x();
      const int gy = deviceY + g.offset.y();
      pen += g.advance;
      // On a solid box every pixel under a glyph holds the brush colour,
      // unless an earlier glyph of the label reaches into it or the glyph
      // stands out of the box or of the part of the surface drawn on.
      // Whole within the box; inline, as thousands of labels ask.
      const bool inBox = gx >= boxHere.left() && gy >= boxHere.top() &&
                         gx + ink.Width() - 1 <= boxHere.right() &&
                         gy + ink.Height() - 1 <= boxHere.bottom();
      if (solid && gx >= inkedTo && inBox && ink.Width() > 0 && ink.Height() > 0) {
        ink.CopyOverBrush(grid, gx - ox, gy - oy);
      } else {
        ink.Blend(grid, gx - ox, gy - oy);
      }
      inkedTo = std::max(inkedTo, gx + ink.Width());
    }
  });
}

void SurfaceCanvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  const std::optional<qreal> numberWidth = NumberWidth(text);
  const int boxWidth = numberWidth ? static_cast<int>(std::ceil(*numberWidth)) : TextWidth(text);
  // Ink may stand out of the text box by a little; a text whose box, grown
  // by a line's height, misses the surface leaves no trace, and one that
  // meets it starts within reach of int.
  x = PullIn(x);
  y = PullIn(y);
  const int fontHeight = Numbers().height;
  // Without a clip this asks whether the box meets the surface; a clip lies
  // on the surface.
  const Box reach = TextReachOf(x, y, numberWidth.has_value(), boxWidth);
  if (!MayTouch(reach.left, reach.top, reach.right, reach.bottom)) return;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  if (numberWidth) {
    DrawNumber(ix, iy, text, *numberWidth);
  } else {
    QPainter p(&image_);
    if (clipped_) {
      QRegion clip;
      for (const QRect& r : clip_) clip += r;
      p.setClipRegion(QTransform::fromScale(1 / dpr_, 1 / dpr_).map(clip));
    }
    if (brushStyle_ == BrushStyle::Solid) {
      p.fillRect(QRect(ix, iy, boxWidth, fontHeight), brushColor_);
    }
    p.setFont(font_);
    p.setPen(fontColor_);
    p.drawText(QPointF(ix, iy + Numbers().ascent), QString::fromStdString(text));
  }
  const QRect touched = OnSurface(x - 1, y - 1, x + boxWidth, y + fontHeight);
  if (!touched.isEmpty()) changed(touched);
}

void SurfaceCanvas::PutBack(const QImage& picture) {
  image_ = picture.copy();
  image_.setDevicePixelRatio(dpr_);
  changed(WholeSurface());
}

void SurfaceCanvas::Fill(QColor color) {
  if (!clipped_) {
    image_.fill(color);
  } else {
    const PixelGrid grid = Pixels();
    for (const QRect& r : clip_) FillDeviceRect(grid, r, color.rgb());
  }
  // A pass starts here, often after Qt's own painting.
  ClearUpperHalves();
  changed(WholeSurface());
}

void SurfaceCanvas::FloodFill(int x, int y, std::optional<QColor> border) {
  const int w = image_.width(), h = image_.height();
  const int sx = static_cast<int>(x * dpr_), sy = static_cast<int>(y * dpr_);
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return;
  const QRgb fill = brushColor_.rgb() | kOpaque;
  if (!border) {  // nothing stops it, so it reaches every pixel
    image_.fill(fill);
    ClearUpperHalves();
    changed(WholeSurface());
    return;
  }
  const QRgb stop = border->rgb() | kOpaque;
  auto* bits = reinterpret_cast<QRgb*>(image_.bits());
  const qsizetype stride = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  std::vector<bool> seen(static_cast<size_t>(w) * h, false);
  auto open = [&](int px, int py) {
    if (seen[static_cast<size_t>(py) * w + px]) return false;
    return (bits[py * stride + px] | kOpaque) != stop;
  };
  // Scanline fill: each stack entry is a seed; its whole run is filled.
  std::vector<QPoint> stack{{sx, sy}};
  while (!stack.empty()) {
    const QPoint seed = stack.back();
    stack.pop_back();
    const int py = seed.y();
    if (!open(seed.x(), py)) continue;
    int left = seed.x(), right = seed.x();
    while (left > 0 && open(left - 1, py)) --left;
    while (right + 1 < w && open(right + 1, py)) ++right;
    for (int px = left; px <= right; ++px) {
      bits[py * stride + px] = fill;
      seen[static_cast<size_t>(py) * w + px] = true;
    }
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= h) continue;
      for (int px = left; px <= right; ++px) {
        if (open(px, ny) && (px == left || !open(px - 1, ny))) stack.push_back({px, ny});
      }
    }
  }
  changed(WholeSurface());
}

}  // namespace platform

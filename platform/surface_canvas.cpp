#include "platform/surface_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <vector>

namespace platform {

QColor ToQColor(drawing::Color c) { return QColor(c.r, c.g, c.b); }

SurfaceCanvas::SurfaceCanvas(QSize size, qreal devicePixelRatio)
    : image_((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32) {
  image_.setDevicePixelRatio(devicePixelRatio);
  image_.fill(Qt::white);
}

void SurfaceCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void SurfaceCanvas::LineTo(int x, int y) {
  const QPoint from = penPos_, to{x, y};
  penPos_ = to;
  if (from == to) return;  // a zero-length line draws nothing
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Inverting mode must touch each pixel exactly once so that a second,
  // identical line restores the picture; that rules out antialiasing.
  if (penMode_ == PenMode::NotXor) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  const int margin = penWidth_ + 1;
  changed(QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin));
}

void SurfaceCanvas::TextOut(int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFontMetrics metrics(font_);
  const QRect box(x, y, metrics.horizontalAdvance(s), metrics.height());
  QPainter p(&image_);
  if (brushStyle_ == BrushStyle::Solid) p.fillRect(box, brushColor_);
  p.setFont(font_);
  p.setPen(fontColor_);
  p.drawText(QPoint(x, y + metrics.ascent()), s);
  changed(box.adjusted(-1, -1, 1, 1));
}

void SurfaceCanvas::Fill(QColor color) {
  image_.fill(color);
  changed(QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize()));
}

void SurfaceCanvas::FloodFill(int x, int y, std::optional<QColor> border) {
  const qreal dpr = image_.devicePixelRatio();
  const int w = image_.width(), h = image_.height();
  const int sx = static_cast<int>(x * dpr), sy = static_cast<int>(y * dpr);
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return;
  const QRgb fill = brushColor_.rgb() | 0xFF000000u;
  const QRgb stop = border ? (border->rgb() | 0xFF000000u) : 0;
  auto* bits = reinterpret_cast<QRgb*>(image_.bits());
  const int stride = static_cast<int>(image_.bytesPerLine() / sizeof(QRgb));
  std::vector<bool> seen(static_cast<size_t>(w) * h, false);
  auto open = [&](int px, int py) {
    if (seen[static_cast<size_t>(py) * w + px]) return false;
    return !border || (bits[py * stride + px] | 0xFF000000u) != stop;
  };
  if (!open(sx, sy)) return;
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
  changed(QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize()));
}

}  // namespace platform

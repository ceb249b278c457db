#include "platform/vertex_circle.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/path_geometry.h"
#include "platform/surface_canvas.h"

namespace platform {
namespace {

// The outline lies inside the 30 x 30 box, as the classic control draws it.
const QRectF kOutline =
    QRectF(0, 0, drawing::kCircleSize, drawing::kCircleSize).adjusted(1, 1, -1, -1);

void Rasterise(QPainter& p, const QBrush& fill, const QPen& outline) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(outline);
  p.setBrush(fill);
  p.drawEllipse(kOutline);
}

// One of the two passes of a circle alone on a clear image: each pixel holds
// the colour times the coverage of that pass.
QImage Layer(const QBrush& fill, const QPen& outline, int scale) {
  QImage layer(drawing::kCircleSize * scale, drawing::kCircleSize * scale,
               QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(scale);
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  Rasterise(p, fill, outline);
  return layer;
}

struct Layers {
  QRgb fill;
  int scale;
  QImage inside, outline;
};

const Layers& LayersFor(QColor fill, int scale) {
  static std::vector<Layers> made;
  for (const Layers& l : made) {
    if (l.fill == fill.rgba() && l.scale == scale) return l;
  }
  if (made.size() >= 8) made.clear();  // a few colours are ever shown
  made.push_back({fill.rgba(), scale, Layer(fill, Qt::NoPen, scale),
                  Layer(Qt::NoBrush, QPen(Qt::black, 2), scale)});
  return made.back();
}

}  // namespace

void RasteriseVertexCircle(QPainter& painter, QColor fill) {
  Rasterise(painter, fill, QPen(Qt::black, 2));
}

// Rasterising the ellipse is most of the cost of a circle, and every repaint
// of the area under a circle repaints it. The painter draws the fill and then
// the outline, each blending colour x coverage over what lies beneath; laying
// the two ready layers with Source Over does the same sums, so the pixels are
// identical. At a fractional scale the box does not start on a device pixel,
// and the circle is rasterised where it lies.
void PaintVertexCircle(QPainter& painter, QColor fill) {
  const qreal scale = painter.device()->devicePixelRatioF();
  const QTransform& t = painter.worldTransform();
  const bool whole = scale == std::round(scale) && t.type() <= QTransform::TxTranslate &&
                     t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
  if (!whole || !fill.isValid() || fill.alpha() != 255) {
    RasteriseVertexCircle(painter, fill);
    return;
  }
  const Layers& layers = LayersFor(fill, static_cast<int>(scale));
  painter.drawImage(0, 0, layers.inside);
  painter.drawImage(0, 0, layers.outline);
}

VertexCircle::VertexCircle(QWidget* parent) : QWidget(parent), fill_(ToQColor(drawing::kSkyBlue)) {
  resize(drawing::kCircleSize, drawing::kCircleSize);
  setMouseTracking(true);
}

void VertexCircle::SetSlot(model::Slot slot) {
  slot_ = slot;
  setObjectName(QStringLiteral("Shape%1").arg(slot));
  if (numbered_) update();
}

void VertexCircle::SetNumbered(bool numbered) {
  if (numbered == numbered_) return;
  numbered_ = numbered;
  update();
}

void VertexCircle::SetFill(QColor color) {
  fill_ = color;
  update();
}

void VertexCircle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintVertexCircle(p, fill_);
  if (numbered_ && slot_ > 0) {
    // Black on the light fills (sky blue, the drag's aqua, the steps'
    // yellow), white on a dark one (a piece of Kruskal's forest).
    p.setPen(ToQColor(drawing::InkOn({static_cast<std::uint8_t>(fill_.red()),
                                      static_cast<std::uint8_t>(fill_.green()),
                                      static_cast<std::uint8_t>(fill_.blue())})));
    p.setFont(font());
    p.drawText(QRectF(0, 0, drawing::kCircleSize, drawing::kCircleSize), Qt::AlignCenter,
               QString::number(slot_));
  }
}

// Qt delivers the second press of a double click as a double-click event,
// which QWidget hands to mousePressEvent: a press either way.
void VertexCircle::mousePressEvent(QMouseEvent* e) {
  emit pressed(this, e->button(), e->position().toPoint());
}
void VertexCircle::mouseMoveEvent(QMouseEvent* e) { emit moved(this, e->position().toPoint()); }
void VertexCircle::mouseReleaseEvent(QMouseEvent* e) {
  emit released(this, e->button(), e->position().toPoint());
}

}  // namespace platform

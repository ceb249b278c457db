#include "platform/vertex_circle.h"

#include <QMouseEvent>
#include <QPainter>

#include "drawing/canvas.h"
#include "drawing/path_geometry.h"
#include "platform/surface_canvas.h"

namespace platform {

VertexCircle::VertexCircle(QWidget* parent) : QWidget(parent), fill_(ToQColor(drawing::kSkyBlue)) {
  resize(drawing::kCircleSize, drawing::kCircleSize);
  setMouseTracking(true);
}

void VertexCircle::SetSlot(model::Slot slot) {
  slot_ = slot;
  setObjectName(QStringLiteral("Shape%1").arg(slot));
}

void VertexCircle::SetFill(QColor color) {
  fill_ = color;
  update();
}

void VertexCircle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(fill_);
  // The outline lies inside the 30 x 30 box, as the classic control draws it.
  p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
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

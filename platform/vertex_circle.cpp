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

namespace {
void Forward(const VertexCircle::MouseHandler& h, VertexCircle* c, QMouseEvent* e,
             Qt::MouseButton button) {
  if (!h) return;
  const QPoint pos = e->position().toPoint();
  h(c, button, pos.x(), pos.y());
}
}  // namespace

void VertexCircle::mousePressEvent(QMouseEvent* e) { Forward(onMouseDown, this, e, e->button()); }
void VertexCircle::mouseMoveEvent(QMouseEvent* e) { Forward(onMouseMove, this, e, Qt::NoButton); }
void VertexCircle::mouseReleaseEvent(QMouseEvent* e) { Forward(onMouseUp, this, e, e->button()); }

}  // namespace platform

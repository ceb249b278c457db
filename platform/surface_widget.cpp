#include "platform/surface_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

SurfaceWidget::SurfaceWidget(QWidget* parent, SurfaceCanvas& canvas)
    : QWidget(parent), canvas_(canvas) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent* e) {
  beforePaint();
  QPainter p(this);
  const qreal dpr = canvas_.DevicePixelRatio();
  const QRect r = e->rect();
  p.drawImage(r, canvas_.Image(), QRectF(r.topLeft() * dpr, QSizeF(r.size()) * dpr));
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) leftPressed_ = true;
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  onMouseMove(pos.x(), pos.y());
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !leftPressed_) return;
  leftPressed_ = false;
  if (rect().contains(e->position().toPoint())) onClick();
}

}  // namespace platform

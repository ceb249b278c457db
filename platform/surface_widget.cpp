/*
 * Copies the exposed part of the canvas's image to the screen and turns mouse events into signals,
 * keeping between events only whether a left press awaits its release.
 */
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
  emit aboutToPaint();
  QPainter p(this);
  const qreal dpr = canvas_.DevicePixelRatio();
  const QRect r = e->rect();
  // The source rectangle is in image pixels: at ratio 2, a logical 40 x 30 at (10, 5) reads 80 x
  // 60 from (20, 10).
  p.drawImage(r, canvas_.Image(), QRectF(r.topLeft() * dpr, QSizeF(r.size()) * dpr));
}

// A double click's second press comes here too, through QWidget's default.
void SurfaceWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) leftPressed_ = true;
  if (e->button() == Qt::RightButton) emit rightPressed(e->position().toPoint());
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) { emit pointerMoved(e->position().toPoint()); }

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !leftPressed_) return;
  // Cleared before the position test, so a release outside the widget ends the press too.
  leftPressed_ = false;
  if (rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace platform

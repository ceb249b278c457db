// Shows the window's drawing surface and reports the mouse over it.
#pragma once

#include <QPoint>
#include <QWidget>

#include "platform/surface_canvas.h"

namespace platform {

class SurfaceWidget : public QWidget {
  Q_OBJECT

 public:
  SurfaceWidget(QWidget* parent, SurfaceCanvas& canvas);

 signals:
  // Emitted before the surface is copied to the screen, so a pending repaint
  // can land first.
  void aboutToPaint();
  // A left press and release both inside the widget.
  void clicked();
  void pointerMoved(QPoint pos);
  void rightPressed(QPoint pos);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  SurfaceCanvas& canvas_;
  bool leftPressed_ = false;
};

}  // namespace platform

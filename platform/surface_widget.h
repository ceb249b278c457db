// Shows the window's drawing surface and reports the mouse over it.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/surface_canvas.h"

namespace platform {

class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(QWidget* parent, SurfaceCanvas& canvas);

  // Run before the surface is shown, so a pending repaint lands first.
  std::function<void()> beforePaint = [] {};
  // A left press and release both inside the widget.
  std::function<void()> onClick = [] {};
  std::function<void(int x, int y)> onMouseMove = [](int, int) {};

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  SurfaceCanvas& canvas_;
  bool leftPressed_ = false;
};

}  // namespace platform

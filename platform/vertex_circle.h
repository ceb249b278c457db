// The circle control of a vertex (and of the drag ghost): a 30 x 30 child
// widget that paints a filled circle and hands its mouse events on.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "model/network_store.h"

namespace platform {

class VertexCircle : public QWidget, public model::Circle {
  Q_OBJECT

 public:
  // x, y: the event's position in this circle's own pixels.
  using MouseHandler = std::function<void(VertexCircle*, Qt::MouseButton, int x, int y)>;

  explicit VertexCircle(QWidget* parent);

  int Left() const override { return x(); }
  int Top() const override { return y(); }
  std::string Name() const override { return objectName().toStdString(); }
  void SetName(const std::string& name) override { setObjectName(QString::fromStdString(name)); }

  QColor Fill() const { return fill_; }
  void SetFill(QColor color);

  MouseHandler onMouseDown, onMouseMove, onMouseUp;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  // The second press of a double click is still a press.
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QColor fill_;
};

}  // namespace platform

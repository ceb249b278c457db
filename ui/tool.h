// What the main window hands an editing tool: the pointer over the drawing
// area and the presses, moves and releases of the circles.
#pragma once

#include <QObject>
#include <QPoint>

#include "platform/vertex_circle.h"

namespace ui {

class Tool : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual void AreaClicked() {}
  virtual void PointerMoved(QPoint) {}
  // pos: in the circle's own pixels.
  virtual void CirclePressed(platform::VertexCircle*, Qt::MouseButton, QPoint) {}
  virtual void CircleMoved(platform::VertexCircle*, QPoint) {}
  virtual void CircleReleased(platform::VertexCircle*, Qt::MouseButton, QPoint) {}
  // Ends a gesture in progress as if the user had called it off.
  virtual void Cancel() {}

 signals:
  // The whole drawing area is to be painted again from the network.
  void repaintRequested();
};

}  // namespace ui

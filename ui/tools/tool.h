// What the window hands an editing tool: the pointer over the drawing area
// and the presses, moves and releases of the circles; and the ways a gesture
// in progress can be ended from outside.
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

  // Undo and redo: a gesture in progress ends as if the user had called it off.
  virtual void Cancel() {}
  // A command by key or menu is about to open its dialog, which would take
  // the release of a button held down: a gesture that holds one ends first.
  virtual void EndHeldGesture() {}
  // Clear and a load paint the whole surface over and renew the network: a
  // gesture is forgotten, and what it drew needs no undoing.
  virtual void Forget() {}

 signals:
  // The whole drawing area is to be painted again from the network although
  // the network did not change.
  void repaintRequested();
};

}  // namespace ui

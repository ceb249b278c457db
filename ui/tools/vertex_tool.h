// The three vertex tools: placing a vertex under the pointer, dragging one to
// a new place, deleting one with its paths.
#pragma once

#include <QPointer>

#include "platform/prompts.h"
#include "ui/document/network_document.h"
#include "ui/tools/tool.h"
#include "ui/tools/vertex_views.h"

namespace ui {

class PlaceTool : public Tool {
  Q_OBJECT

 public:
  PlaceTool(QWidget* window, NetworkDocument& document, platform::Prompts& prompts);

  void AreaClicked() override;
  void PointerMoved(QPoint pos) override { pointer_ = pos; }

 private:
  QWidget* window_;
  NetworkDocument& document_;
  platform::Prompts& prompts_;
  QPoint pointer_;  // where the pointer last moved over the drawing area
};

class MoveTool : public Tool {
  Q_OBJECT

 public:
  MoveTool(QObject* parent, NetworkDocument& document, VertexViews& views);

  void CirclePressed(platform::VertexCircle* circle, Qt::MouseButton, QPoint pos) override;
  void CircleMoved(platform::VertexCircle*, QPoint pos) override;
  void CircleReleased(platform::VertexCircle*, Qt::MouseButton, QPoint) override;
  void Cancel() override;
  void EndHeldGesture() override { Cancel(); }
  void Forget() override { Cancel(); }

 private:
  // Drops the ghost; moves the vertex there when `drop`.
  void EndDrag(bool drop);

  NetworkDocument& document_;
  VertexViews& views_;
  model::Slot slot_ = 0;  // of the vertex being dragged; 0: no drag
  QPointer<platform::VertexCircle> circle_, ghost_;
  QPoint start_;  // the press, in the circle's pixels
};

class DeleteTool : public Tool {
  Q_OBJECT

 public:
  DeleteTool(QObject* parent, NetworkDocument& document);

  void CirclePressed(platform::VertexCircle* circle, Qt::MouseButton, QPoint) override;

 private:
  NetworkDocument& document_;
};

}  // namespace ui

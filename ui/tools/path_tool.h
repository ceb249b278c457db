// The path tool: a press on a first circle starts an inverting rubber band
// from its centre; a press on a second draws the path rim to rim, asks for
// its length and stores it. A second press on the first circle calls it off.
#pragma once

#include "platform/prompts.h"
#include "platform/surface_canvas.h"
#include "ui/document/network_document.h"
#include "ui/tools/tool.h"
#include "ui/tools/vertex_views.h"

namespace ui {

class PathTool : public Tool {
  Q_OBJECT

 public:
  enum class State { Idle, FirstChosen };

  PathTool(QWidget* window, NetworkDocument& document, VertexViews& views,
           platform::SurfaceCanvas& canvas, platform::Prompts& prompts);

  State GestureState() const { return state_; }

  void PointerMoved(QPoint pos) override;
  void CirclePressed(platform::VertexCircle* circle, Qt::MouseButton button, QPoint) override;
  // Erases the band and puts the pen back into copy mode.
  void Cancel() override;
  // Leaves the pen as it is, as Clear does: the band is painted over already.
  void Forget() override { state_ = State::Idle; }

 private:
  void SecondPress(platform::VertexCircle* second);
  void DrawBand();

  QWidget* window_;
  NetworkDocument& document_;
  VertexViews& views_;
  platform::SurfaceCanvas& canvas_;
  platform::Prompts& prompts_;

  State state_ = State::Idle;
  model::Slot first_ = 0;
  QPoint bandStart_, bandEnd_;
};

}  // namespace ui

// The tree's growth shown on the drawing area, one step at a time, while the
// tree report is open: which step is shown, its paint pass and the fills of
// the circles. The network, its marks and the undo history are never
// touched, and the picture found at the start comes back at the end.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <optional>
#include <vector>

#include "drawing/step_paint.h"
#include "model/network.h"
#include "model/spanning_tree.h"
#include "platform/repainter.h"
#include "platform/surface_canvas.h"
#include "ui/tools/vertex_views.h"

namespace ui {

enum class TreeMethod { Prim, Kruskal };

class TreeStepView : public QObject {
  Q_OBJECT

 public:
  TreeStepView(QObject* parent, const model::Network& network, VertexViews& views,
               platform::SurfaceCanvas& canvas, platform::Repainter& repainter);

  // Takes the builder's steps of the network as it is, with Kruskal's, and
  // shows the start of the builder's.
  void Begin(std::vector<model::TreeStep> steps);
  // Shows the start of the method's steps.
  void SetMethod(TreeMethod method);
  TreeMethod Method() const { return method_; }
  // After `taken` steps of the method, 0 to Count(), repainted at once.
  void Show(int taken);
  int Count() const;
  // Gives back the picture and the fills found at Begin; nothing when not stepping.
  void End();

  // The stage shown, which the paint pass draws in place of the marks; none
  // when not stepping.
  const drawing::TreeStage* Shown() const { return stage_ ? &*stage_ : nullptr; }
  int Taken() const { return taken_; }
  const std::vector<model::TreeStep>& Steps() const { return steps_; }
  const std::vector<model::KruskalStep>& KruskalSteps() const { return kruskal_; }
  const model::Network& Network() const { return network_; }

 private:
  const model::Network& network_;
  VertexViews& views_;
  platform::SurfaceCanvas& canvas_;
  platform::Repainter& repainter_;

  std::vector<model::TreeStep> steps_;
  std::vector<model::KruskalStep> kruskal_;
  TreeMethod method_ = TreeMethod::Prim;
  int taken_ = 0;
  std::optional<drawing::TreeStage> stage_;

  // What Begin found.
  bool foundClean_ = false;
  QImage foundPicture_;  // only when a tool's drawing was on it
  platform::PenMode foundPenMode_ = platform::PenMode::Copy;
  std::vector<QColor> foundFills_;  // by slot, from 1
};

}  // namespace ui

#include "ui/dialogs/tree_step_view.h"

#include <algorithm>
#include <utility>

namespace ui {

TreeStepView::TreeStepView(QObject* parent, const model::Network& network, VertexViews& views,
                           platform::SurfaceCanvas& canvas, platform::Repainter& repainter)
    : QObject(parent), network_(network), views_(views), canvas_(canvas), repainter_(repainter) {}

void TreeStepView::Begin(std::vector<model::TreeStep> steps) {
  End();
  if (steps.empty()) return;
  steps_ = std::move(steps);
  kruskal_ = model::KruskalSteps(network_);
  method_ = TreeMethod::Prim;
  // A picture the network alone made can be made again; one that holds what
  // a tool drew (a label as it was typed, the path tool's band) is kept.
  foundClean_ = repainter_.Clean();
  if (!foundClean_) foundPicture_ = canvas_.Image().copy();
  // The band's inverting pen would draw the step's paths inverted.
  foundPenMode_ = canvas_.Mode();
  canvas_.SetPenMode(platform::PenMode::Copy);
  foundFills_.clear();
  for (const model::Slot s : network_.Slots()) {
    const platform::VertexCircle* c = views_.CircleOf(s);
    foundFills_.push_back(c != nullptr ? c->Fill() : QColor());
  }
  Show(0);
}

void TreeStepView::SetMethod(TreeMethod method) {
  if (steps_.empty()) return;
  method_ = method;
  Show(0);
}

int TreeStepView::Count() const {
  return static_cast<int>(method_ == TreeMethod::Prim ? steps_.size() : kruskal_.size());
}

void TreeStepView::Show(int taken) {
  if (steps_.empty()) return;
  taken_ = std::clamp(taken, 0, Count());
  if (method_ == TreeMethod::Prim) {
    stage_.emplace(steps_, taken_);
  } else {
    stage_.emplace(network_, kruskal_, taken_);
  }
  for (const model::Slot s : network_.Slots()) {
    if (platform::VertexCircle* c = views_.CircleOf(s)) {
      c->SetFill(platform::ToQColor(stage_->CircleFill(s)));
    }
  }
  repainter_.Invalidate();
  repainter_.RepaintIfPending();
}

void TreeStepView::End() {
  if (!stage_) return;
  stage_.reset();
  for (size_t i = 0; i < foundFills_.size(); ++i) {
    platform::VertexCircle* c = views_.CircleOf(static_cast<model::Slot>(i + 1));
    if (c != nullptr && foundFills_[i].isValid()) c->SetFill(foundFills_[i]);
  }
  canvas_.SetPenMode(foundPenMode_);
  if (foundClean_) {
    repainter_.Invalidate();
    repainter_.RepaintIfPending();
  } else {
    // Put back as a tool's drawing is: the surface does not hold the
    // network's picture alone, as it did not when found.
    canvas_.PutBack(foundPicture_);
    foundPicture_ = QImage();
  }
  steps_.clear();
  kruskal_.clear();
  method_ = TreeMethod::Prim;
  taken_ = 0;
}

}  // namespace ui

#include "ui/change_repaint.h"

#include "drawing/paint.h"

namespace ui {

ChangeRepaint::ChangeRepaint(NetworkDocument& document, platform::Repainter& repainter,
                             QSize surface, QFont labelFont)
    : QObject(&document),
      document_(document),
      repainter_(repainter),
      surface_(surface),
      labelFont_(std::move(labelFont)) {
  connect(&document_, &NetworkDocument::aboutToChange, this, [this](const NetworkChange& change) {
    mask_.emplace(surface_);
    AddTouched(change);
  });
  connect(&document_, &NetworkDocument::changed, this, [this](const NetworkChange& change) {
    if (change.kind == NetworkChange::Kind::Whole) {
      repainter_.Invalidate();
    } else if (!change.DrawnByTheTool()) {
      if (!mask_) mask_.emplace(surface_);
      AddTouched(change);
      repainter_.RepaintRegion(mask_->Region());
    }
    mask_.reset();
  });
}

void ChangeRepaint::AddTouched(const NetworkChange& change) {
  const model::Network& network = document_.Network();
  platform::DamageCanvas canvas(*mask_, labelFont_, 2);
  auto draw = [&](model::Slot a, model::Slot b) {
    if (a == b || a > network.VertexCount() || b > network.VertexCount()) return;
    if (network.Length(a, b) <= 0) return;
    drawing::DrawPath(canvas, network.PositionOf(a), network.PositionOf(b), network.Length(a, b));
  };
  for (const model::Slot s : change.vertices) {
    if (s > network.VertexCount()) continue;
    for (const model::Slot k : network.Slots()) draw(s, k);
  }
  for (const model::Pair& p : change.pairs) draw(p.a, p.b);
}

}  // namespace ui

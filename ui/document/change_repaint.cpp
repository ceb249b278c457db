#include "ui/document/change_repaint.h"

#include "drawing/paint.h"

namespace ui {

ChangeRepaint::ChangeRepaint(NetworkDocument& document, platform::Repainter& repainter,
                             const platform::SurfaceCanvas& surfaceCanvas)
    : QObject(&document), document_(document), repainter_(repainter), canvas_(surfaceCanvas) {
  connect(&document_, &NetworkDocument::aboutToChange, this, [this](const NetworkChange& change) {
    mask_.emplace(canvas_.Size());
    AddTouched(change);
  });
  connect(&document_, &NetworkDocument::changed, this, [this](const NetworkChange& change) {
    if (change.kind == NetworkChange::Kind::Whole) {
      repainter_.Invalidate();
    } else {
      AddTouched(change);
      const QRegion touched =
          mask_->MostlyMarked() ? QRegion(QRect(QPoint(0, 0), canvas_.Size())) : mask_->Region();
      // A tool's drawing of its change stays until a repaint wipes it, and a
      // label as typed may reach where the network's label would not.
      if (change.DrawnByTheTool()) {
        repainter_.DrawnOver(touched);
      } else {
        repainter_.RepaintRegion(touched);
      }
    }
    mask_.reset();
  });
}

void ChangeRepaint::AddTouched(const NetworkChange& change) {
  const model::Network& network = document_.Network();
  platform::DamageCanvas canvas(*mask_, canvas_, 2);
  // Past half the area the whole is painted, and where the rest lies no
  // longer matters.
  auto draw = [&](model::Slot a, model::Slot b) {
    if (mask_->MostlyMarked()) return;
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

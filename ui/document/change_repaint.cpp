#include "ui/document/change_repaint.h"

#include "drawing/paint.h"

namespace ui {

namespace {
// A length typed with a tool was drawn with the line the tool placed, which
// the repaint must wipe as a whole.
bool RelabelsOnly(const NetworkChange& change) {
  return change.kind == NetworkChange::Kind::Length && !change.DrawnByTheTool();
}
}  // namespace

std::int32_t ChangeRepaint::LengthOf(model::Pair p) const {
  const model::Network& network = document_.Network();
  if (p.a == p.b || p.a > network.VertexCount() || p.b > network.VertexCount()) return 0;
  return network.Length(p.a, p.b);
}

ChangeRepaint::ChangeRepaint(NetworkDocument& document, platform::Repainter& repainter,
                             const platform::SurfaceCanvas& surfaceCanvas)
    : QObject(&document), document_(document), repainter_(repainter), canvas_(surfaceCanvas) {
  connect(&document_, &NetworkDocument::aboutToChange, this, [this](const NetworkChange& change) {
    mask_.emplace(canvas_.Size());
    if (RelabelsOnly(change)) {
      lengthsBefore_.clear();
      for (const model::Pair& p : change.pairs) lengthsBefore_.push_back(LengthOf(p));
    } else {
      AddTouched(change);
    }
  });
  connect(&document_, &NetworkDocument::changed, this, [this](const NetworkChange& change) {
    if (change.kind == NetworkChange::Kind::Whole) {
      repainter_.Invalidate();
    } else {
      if (RelabelsOnly(change)) {
        AddLengths(change);
      } else {
        AddTouched(change);
      }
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
    const std::int32_t length = LengthOf({a, b});
    if (length <= 0) return;
    drawing::DrawPath(canvas, network.PositionOf(a), network.PositionOf(b), length);
    // The whole area is repainted now, whatever the rest of the change
    // brings: told at once, so that what paints it can make ready.
    if (mask_->MostlyMarked()) {
      const QSize size = canvas_.Size();
      repainter_.ExpectPass(qint64{size.width()} * size.height());
    }
  };
  for (const model::Slot s : change.vertices) {
    if (s > network.VertexCount()) continue;
    for (const model::Slot k : network.Slots()) draw(s, k);
  }
  for (const model::Pair& p : change.pairs) draw(p.a, p.b);
}

void ChangeRepaint::AddLengths(const NetworkChange& change) {
  const model::Network& network = document_.Network();
  platform::DamageCanvas canvas(*mask_, canvas_, 2);
  for (std::size_t i = 0; i < change.pairs.size() && i < lengthsBefore_.size(); ++i) {
    const model::Pair& p = change.pairs[i];
    const std::int32_t before = lengthsBefore_[i], now = LengthOf(p);
    if (before == now) continue;
    const model::Position a = network.PositionOf(p.a), b = network.PositionOf(p.b);
    for (const std::int32_t length : {before, now}) {
      if (length <= 0) continue;
      if (before > 0 && now > 0) {
        drawing::DrawLabel(canvas, a, b, length);
      } else {
        drawing::DrawPath(canvas, a, b, length);
      }
    }
  }
  lengthsBefore_.clear();
}

}  // namespace ui

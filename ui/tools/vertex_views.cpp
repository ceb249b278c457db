#include "ui/tools/vertex_views.h"

#include <vector>

#include "ui/texts.h"

namespace ui {

VertexViews::VertexViews(QWidget* area, const model::Network& network)
    : QObject(area), area_(area), network_(network) {}

void VertexViews::Sync() {
  std::map<model::VertexId, QPointer<platform::VertexCircle>> kept;
  bool made = false;
  // Where circles appear, move or go. Qt repaints the area under each, and
  // its raster engine keeps a span for every rectangle of such a region on
  // every row it paints: the 99 circles of an opened network made 814
  // rectangles and a 5.4 MB buffer, twice the heap of the rest of a start.
  QRect touched;
  int changes = 0;
  auto change = [&](const QWidget* c, QRect now) {
    if (c->isVisible()) touched |= c->geometry();
    touched |= now;
    ++changes;
  };
  for (int i = 1; i <= network_.VertexCount(); ++i) {
    const model::Slot slot = static_cast<model::Slot>(i);
    const model::VertexId id = network_.IdOf(slot);
    auto found = circles_.find(id);
    platform::VertexCircle* c = nullptr;
    if (found != circles_.end() && found->second) {
      c = found->second;
      circles_.erase(found);
    } else {
      c = new platform::VertexCircle(area_);
      c->SetNumbered(numbers_);
      connect(c, &platform::VertexCircle::pressed, this, &VertexViews::pressed);
      connect(c, &platform::VertexCircle::moved, this, &VertexViews::moved);
      connect(c, &platform::VertexCircle::released, this, &VertexViews::released);
      made = true;
    }
    if (c->Slot() != slot) {
      c->SetSlot(slot);
      c->setAccessibleName(texts::VertexName(slot));
    }
    const model::Position p = network_.PositionOf(slot);
    if (!c->isVisible() || c->pos() != QPoint(p.left, p.top)) {
      change(c, QRect(QPoint(p.left, p.top), c->size()));
    }
    c->move(p.left, p.top);
    c->show();
    kept.emplace(id, c);
  }
  for (auto& [id, c] : circles_) {
    if (!c) continue;
    change(c, {});
    Discard(c);
  }
  constexpr int kFewCircles = 4;
  if (changes > kFewCircles) {
    RepaintAsOne(touched);
    // New circles and deleted ones mark their boxes once more from events
    // that come after this and before Qt's paint: the same behind those.
    QMetaObject::invokeMethod(
        this, [this, touched] { RepaintAsOne(touched); }, Qt::QueuedConnection);
  }
  circles_ = std::move(kept);
  // A circle brought back by undo goes under those made after it.
  if (made && circles_.size() > 1) {
    for (auto& [id, c] : circles_) c->raise();
  }
}

void VertexViews::RepaintAsOne(const QRect& box) {
  // What a child's showing and hiding marks goes where the circles' marks
  // went, and there a box that holds them all leaves one rectangle; an
  // update of the area would be painted apart from them.
  if (!cover_) {
    cover_ = new QWidget(area_);
    cover_->setObjectName("RepaintCover");
    cover_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover_->hide();
  }
  cover_->setGeometry(box);
  cover_->show();
  cover_->hide();
}

void VertexViews::ShowNumbers(bool shown) {
  numbers_ = shown;
  for (auto& [id, c] : circles_) {
    if (c) c->SetNumbered(shown);
  }
}

platform::VertexCircle* VertexViews::CircleOf(model::Slot slot) const {
  if (slot < 1 || slot > network_.VertexCount()) return nullptr;
  const auto found = circles_.find(network_.IdOf(slot));
  return found == circles_.end() ? nullptr : found->second.data();
}

platform::VertexCircle* VertexViews::MakeGhost(QPoint pos) {
  auto* ghost = new platform::VertexCircle(area_);
  ghost->setObjectName("DragGhost");
  ghost->setAccessibleName(texts::kGhostName);
  ghost->move(pos);
  ghost->show();
  ghost->raise();
  return ghost;
}

void VertexViews::Discard(platform::VertexCircle* circle) {
  circle->hide();
  circle->deleteLater();
}

}  // namespace ui

/*
 * Turns pointer events into vertex changes of the document. A drag moves only a ghost circle while
 * the real one stays put, and the document is asked for the move once, at the drop. A nonzero
 * slot_ marks a drag in progress, and EndDrag is the one way out of it, for a drop and a cancel
 * alike.
 */
#include "ui/tools/vertex_tool.h"

#include <QApplication>

#include "drawing/canvas.h"
#include "drawing/path_geometry.h"
#include "platform/surface_canvas.h"
#include "ui/texts.h"

namespace ui {

PlaceTool::PlaceTool(QWidget* window, NetworkDocument& document, platform::Prompts& prompts)
    : Tool(window), window_(window), document_(document), prompts_(prompts) {}

void PlaceTool::AreaClicked() {
  if (document_.Network().Full()) {
    prompts_.Warning(window_, texts::kErrorCaption, texts::kFullMessage);
    return;
  }
  // A position is the circle's top left corner, so the radius comes off to centre it on the
  // pointer. The click brings no place of its own; the last PointerMoved supplies it.
  document_.PlaceVertex({pointer_.x() - drawing::kRadius, pointer_.y() - drawing::kRadius});
}

MoveTool::MoveTool(QObject* parent, NetworkDocument& document, VertexViews& views)
    : Tool(parent), document_(document), views_(views) {}

void MoveTool::CirclePressed(platform::VertexCircle* circle, Qt::MouseButton, QPoint pos) {
  // One drag at a time: a second button pressed during a drag starts none.
  if (slot_ != 0) return;
  slot_ = circle->Slot();
  circle_ = circle;
  start_ = pos;
  // Override cursors stack, so each drag must restore exactly one, which EndDrag does.
  QApplication::setOverrideCursor(Qt::DragMoveCursor);
  circle->SetFill(platform::ToQColor(drawing::kAqua));
  ghost_ = views_.MakeGhost(circle->pos());
}

void MoveTool::CircleMoved(platform::VertexCircle*, QPoint pos) {
  if (slot_ == 0 || !ghost_ || !circle_) return;
  // The real circle does not move, so the difference is the whole way since the press: circle at
  // (50,50), press at (5,5), pointer now at (25,15) puts the ghost at (70,60).
  ghost_->move(circle_->pos() + (pos - start_));
}

void MoveTool::CircleReleased(platform::VertexCircle*, Qt::MouseButton, QPoint) {
  // The first release ends the drag, whichever button it is.
  if (slot_ != 0) EndDrag(true);
}

void MoveTool::Cancel() {
  if (slot_ != 0) EndDrag(false);
}

void MoveTool::EndDrag(bool drop) {
  const model::Slot slot = slot_;
  // Cleared first, so a Cancel or release that arrives during the rest finds no drag to end.
  slot_ = 0;
  QApplication::restoreOverrideCursor();
  if (circle_) circle_->SetFill(platform::ToQColor(drawing::kSkyBlue));
  // A cancelled drag, or one whose circle or ghost has been destroyed, stops short of the
  // document.
  const bool moved = drop && circle_ && ghost_ &&
                     document_.MoveVertex(slot, {ghost_->x(), ghost_->y()}, texts::kStepMove);
  if (ghost_) VertexViews::Discard(ghost_);
  ghost_ = nullptr;
  circle_ = nullptr;
  // The release repaints whether the vertex moved or not.
  if (!moved) emit repaintRequested();
}

DeleteTool::DeleteTool(QObject* parent, NetworkDocument& document)
    : Tool(parent), document_(document) {}

void DeleteTool::CirclePressed(platform::VertexCircle* circle, Qt::MouseButton, QPoint) {
  document_.DeleteVertex(circle->Slot());
}

}  // namespace ui

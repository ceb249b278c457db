// The New, Per and Del tools: placing, dragging and deleting vertices.
#include <QApplication>
#include <QCursor>

#include "drawing/path_geometry.h"
#include "ui/unit1.h"

namespace ui {

void TForm1::FormMouseMove(int x, int y) {
  if (New->isChecked()) {
    // FormClick gets no coordinates and places the new vertex at this remembered point.
    LastX = x;
    LastY = y;
  }
  if (Put->isChecked() && ClickCount == 1) {
    // The old line is drawn over itself before the new one, which removes it only while the pen
    // inverts what lies beneath. RubberX2 and RubberY2 must therefore hold the end last drawn.
    canvas.MoveTo(RubberX1, RubberY1);
    canvas.LineTo(RubberX2, RubberY2);
    canvas.MoveTo(RubberX1, RubberY1);
    canvas.LineTo(x, y);
    RubberX2 = x;
    RubberY2 = y;
  }
}

void TForm1::FormClick() {
  if (!New->isChecked()) return;
  // Both tests are needed: with VertexCount at the limit a slot may still be free, and then
  // placing goes on.
  if (store.VertexCount >= model::kMaxSlots && store.FindFreeSlot() == 0) {
    prompts_.Warning(this, QStringLiteral("Ошибка"), kFullMessage);
    return;
  }
  Circle* c = MakeVertexCircle();
  NewShape = c;
  c->move(LastX - drawing::kRadius, LastY - drawing::kRadius);
  c->show();
  store.AddVertex(c);
}

void TForm1::ShapeMouseDown(Circle* sender, Qt::MouseButton button, int x, int y) {
  // The slot is looked up by name, and 0 means the circle is not a vertex of the store; the press
  // then does nothing.
  const model::Slot slot = store.SlotOfName(sender->Name());
  if (slot != 0) {
    CurrentShape = static_cast<Circle*>(store.Shapes[slot]);
    CurrentIndex = slot;
  }
  if (Put->isChecked() && button == Qt::LeftButton && slot != 0) PathPress();
  if (Del->isChecked() && slot != 0) {
    store.DeleteVertex(CurrentIndex);
    // The deleted circle may live until its event is done, so the pointer would not become null by
    // itself yet.
    CurrentShape = nullptr;
    // Compaction may have moved or destroyed the first vertex of a pending path.
    CancelPathGesture();
  }
  // One drag at a time: a second button pressed during a drag starts none.
  if (Per->isChecked() && slot != 0 && Dragging == 0) {
    Dragging = 1;
    DragStartX = x;
    DragStartY = y;
    QApplication::setOverrideCursor(Qt::DragMoveCursor);
    CurrentShape->SetFill(platform::ToQColor(drawing::kAqua));
    Circle* ghost = MakeCircle();
    ghost->move(CurrentShape->pos());
    ghost->show();
    ghost->raise();
    DragShape = ghost;
  }
}

void TForm1::ShapeMouseMove(Circle*, int x, int y) {
  if (Dragging != 1 || !DragShape || !CurrentShape) return;
  DragOffsetX = x - DragStartX;
  DragOffsetY = y - DragStartY;
  DragShape->move(CurrentShape->x() + DragOffsetX, CurrentShape->y() + DragOffsetY);
}

void TForm1::ShapeMouseUp(Circle*, Qt::MouseButton, int, int) {
  if (Per->isChecked() && Dragging == 1) EndDrag();
}

// The vertex takes the ghost's position, so the ghost must be read before it is destroyed. The
// repaint then draws the network with the vertex in its new place.
void TForm1::EndDrag() {
  Dragging = 0;
  QApplication::restoreOverrideCursor();
  if (CurrentShape && DragShape) {
    CurrentShape->move(DragShape->pos());
    CurrentShape->SetFill(platform::ToQColor(drawing::kSkyBlue));
  }
  Invalidate();
  if (DragShape) DestroyCircle(DragShape);
  DragShape = nullptr;
}

}  // namespace ui

/*
 * Runs the vertex tools through simulated mouse input and checks the outcome in the form's own
 * fields: the store's shapes, lengths and tree marks, the Dragging and ClickCount values, and the
 * DragShape ghost. A table of single presses and releases comes first, then tests of placing,
 * dragging, deleting and filling up. Some tests write lengths and marks straight into the store
 * instead of drawing paths, so they must fill both halves of the matrix themselves. Deleted
 * circles are counted after FlushDeletes().
 */
#include <QCursor>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::WindowTest;

// Used as an index into the button array of the table test; the order must match there.
enum class Tool { None, New, Per, Del, Put };

struct ToolCase {
  Tool tool;
  Qt::MouseButton button;
  bool onCircle;
  int vertexDelta;  // change of VertexCount
  bool drags;       // a drag is under way between press and release
  // Stays 0 except for a left press with Put on a circle, which leaves 1.
  int clickCount;   // path gesture presses afterwards

  friend void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << "tool " << static_cast<int>(c.tool) << " button " << c.button
        << (c.onCircle ? " on a circle" : " on the area");
  }
};

class ToolTable : public WindowTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolTable, PressAndReleaseChangeOnlyWhatTheToolDoes) {
  const ToolCase& c = GetParam();
  AddVertex({100, 200});
  AddVertex({300, 200});
  ClickButton(form->New);  // raises New: no tool
  // The empty first entry belongs to None, for which no further button is clicked.
  QToolButton* buttons[] = {nullptr, form->New, form->Per, form->Del, form->Put};
  if (QToolButton* b = buttons[static_cast<int>(c.tool)]) ClickButton(b);
  const QPoint target = c.onCircle ? CentreOf(1) : QPoint(200, 350);
  // Kept as plain numbers, since the shape object in slot 1 may be replaced or moved by the
  // gesture.
  const QPoint before(form->store.Shapes[1]->Left(), form->store.Shapes[1]->Top());

  Move(target);
  Press(target, c.button);
  // Asked while the button is still held; after the release the value must be back at 0 whether or
  // not there was a drag.
  EXPECT_EQ(form->Dragging == 1, c.drags);
  Release(target, c.button);
  FlushDeletes();

  EXPECT_EQ(form->store.VertexCount, 2 + c.vertexDelta);
  EXPECT_EQ(form->Dragging, 0);
  EXPECT_EQ(form->ClickCount, c.clickCount);
  // When vertex 1 is deleted, the other vertex takes over slot 1, so its place says nothing about
  // the old one.
  if (c.vertexDelta >= 0) {
    EXPECT_EQ(QPoint(form->store.Shapes[1]->Left(), form->store.Shapes[1]->Top()), before);
  }
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_TRUE(prompts.warnings.empty());
}

constexpr auto L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;

INSTANTIATE_TEST_SUITE_P(
    Table, ToolTable,
    ::testing::Values(
        ToolCase{Tool::New, L, false, 1, false, 0}, ToolCase{Tool::New, R, false, 0, false, 0},
        ToolCase{Tool::New, M, false, 0, false, 0}, ToolCase{Tool::New, L, true, 0, false, 0},
        ToolCase{Tool::Per, L, true, 0, true, 0}, ToolCase{Tool::Per, R, true, 0, true, 0},
        ToolCase{Tool::Per, M, true, 0, true, 0}, ToolCase{Tool::Per, L, false, 0, false, 0},
        ToolCase{Tool::Del, L, true, -1, false, 0}, ToolCase{Tool::Del, R, true, -1, false, 0},
        ToolCase{Tool::Del, M, true, -1, false, 0}, ToolCase{Tool::Del, L, false, 0, false, 0},
        ToolCase{Tool::Put, L, true, 0, false, 1}, ToolCase{Tool::Put, R, true, 0, false, 0},
        ToolCase{Tool::Put, M, true, 0, false, 0}, ToolCase{Tool::Put, L, false, 0, false, 0},
        ToolCase{Tool::None, L, false, 0, false, 0}, ToolCase{Tool::None, L, true, 0, false, 0},
        ToolCase{Tool::None, R, true, 0, false, 0}));

TEST_F(WindowTest, NewPlacesCircleCentredOnThePointerAndNamesIt) {
  AddVertex({100, 100});
  AddVertex({5, 40});  // partly under the tool bar and past the left edge
  ASSERT_EQ(form->store.VertexCount, 2);
  // The pointer marks the centre of a circle 30 wide, so 15 comes off each coordinate: 100 - 15 =
  // 85, and 5 - 15 = -10.
  EXPECT_EQ(CircleAt(1)->geometry(), QRect(85, 85, 30, 30));
  EXPECT_EQ(CircleAt(2)->geometry(), QRect(-10, 25, 30, 30));
  EXPECT_EQ(CircleAt(2)->objectName(), "Shape2");
  EXPECT_EQ(form->NewShape, CircleAt(2));
  EXPECT_EQ(CircleAt(1)->Fill(), QColor(166, 202, 240));
  // Compares the entire matrix, including the slots not in use, with a freshly made one.
  EXPECT_EQ(form->store.Lengths, model::NetworkStore::LengthMatrix{});
}

TEST_F(WindowTest, DoubleClickOnTheAreaMakesOneVertex) {
  Move({200, 200});
  // The first half of a double click already makes the vertex, so the second press must not make
  // another at the same point.
  QTest::mouseDClick(Win(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(form->store.VertexCount, 1);
}

TEST_F(WindowTest, DragMovesTheVertexToTheGhostOnRelease) {
  AddVertex({100, 100});
  AddVertex({300, 300});
  // A path is stored once in each direction; the two entries have to be equal.
  form->store.Lengths[1][2] = form->store.Lengths[2][1] = 5;
  ClickButton(form->Per);
  TForm1::Circle* circle = CircleAt(1);

  Move({103, 104});
  // Takes hold 18 right and 19 down from the circle's corner; the ghost must keep this distance to
  // the pointer.
  Press({103, 104});
  ASSERT_EQ(form->Dragging, 1);
  EXPECT_EQ(circle->Fill(), QColor(0, 255, 255));
  ASSERT_TRUE(form->DragShape);
  EXPECT_EQ(form->DragShape->pos(), circle->pos());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragMoveCursor);

  Move({150, 124});
  EXPECT_EQ(form->DragShape->pos(), QPoint(85 + 47, 85 + 20)) << "the ghost follows";
  EXPECT_EQ(circle->pos(), QPoint(85, 85)) << "the vertex waits for the release";
  Move({203, 254});
  Release({203, 254});
  FlushDeletes();

  EXPECT_EQ(form->Dragging, 0);
  EXPECT_FALSE(form->DragShape);
  // The pointer went 100 right and 150 down in all, added to the starting corner (85, 85).
  EXPECT_EQ(circle->pos(), QPoint(185, 235));
  EXPECT_EQ(circle->Fill(), QColor(166, 202, 240));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form->findChildren<TForm1::Circle*>().size(), 2);
  // The path follows at the repaint: its middle is now between the new places.
  EXPECT_EQ(SurfacePixel(250, 275), QColor(0, 0, 0));
}

TEST_F(WindowTest, DragReleasedWhereItStartedOrOutsideTheWindow) {
  AddVertex({100, 100});
  ClickButton(form->Per);
  Move({100, 100});
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(CircleAt(1)->pos(), QPoint(85, 85));
  EXPECT_EQ(CircleAt(1)->Fill(), QColor(166, 202, 240));

  Press({100, 100});
  Move({-60, 900});
  Release({-60, 900});
  // Held at its centre, the circle ends 15 left of and above the pointer at (-60, 900).
  EXPECT_EQ(CircleAt(1)->pos(), QPoint(-75, 885)) << "positions are never clamped";
}

TEST_F(WindowTest, ASecondButtonDuringADragStartsNoSecondGhost) {
  AddVertex({100, 100});
  ClickButton(form->Per);
  Move({100, 100});
  Press({100, 100});
  // Becomes null by itself once the ghost is destroyed, so it can still be tested after the drag.
  QPointer<TForm1::Circle> ghost = form->DragShape;
  Press({100, 100}, Qt::RightButton);
  EXPECT_EQ(form->DragShape, ghost);
  EXPECT_EQ(form->findChildren<TForm1::Circle*>().size(), 2) << "one vertex, one ghost";
  Move({140, 100});
  // The release of the second button ends the drag, 40 right of the start: 85 + 40 = 125. The left
  // release below then has nothing left to move.
  Release({140, 100}, Qt::RightButton);
  FlushDeletes();
  EXPECT_TRUE(ghost.isNull()) << "the release that ends the drag destroys the ghost";
  EXPECT_EQ(CircleAt(1)->pos(), QPoint(125, 85));
  Release({140, 100});
  EXPECT_EQ(form->findChildren<TForm1::Circle*>().size(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, DeleteCompactsRenamesAndASecondDeleteFindsTheRightSlot) {
  for (int i = 0; i < 5; ++i) AddVertex({60 + 100 * i, 200});
  // Only the pair 5-3 gets a path and a mark, so after the deletion it is easy to see where both
  // have gone.
  form->store.Lengths[5][3] = form->store.Lengths[3][5] = 8;
  form->store.TreeMarks[5][3] = form->store.TreeMarks[3][5] = 1;
  TForm1::Circle* fifth = CircleAt(5);
  TForm1::Circle* fourth = CircleAt(4);
  ClickButton(form->Del);

  Click(CentreOf(2));
  FlushDeletes();
  ASSERT_EQ(form->store.VertexCount, 4);
  EXPECT_EQ(CircleAt(2), fifth);
  EXPECT_EQ(fifth->objectName(), "Shape2");
  // Vertex 5 now sits in slot 2, and its path of length 8 to vertex 3 has come with it.
  EXPECT_EQ(form->store.Lengths[2][3], 8);
  // One entry is the pair's new place and the other its old one: the mark must neither move with
  // the vertex nor stay in the freed slot.
  EXPECT_EQ(form->store.TreeMarks[2][3] + form->store.TreeMarks[3][5], 0);
  // The form must not go on pointing at the circle that was just deleted.
  EXPECT_TRUE(form->CurrentShape.isNull());

  // Clicks the moved circle where it stands; the form has to find it under its new slot. Slot 4
  // then fills the gap in turn.
  Click({fifth->x() + 15, fifth->y() + 15}, Qt::RightButton);
  FlushDeletes();
  ASSERT_EQ(form->store.VertexCount, 3);
  EXPECT_EQ(CircleAt(2), fourth) << "the renamed circle was found and deleted";
  EXPECT_EQ(fourth->objectName(), "Shape2");
  EXPECT_EQ(form->findChildren<TForm1::Circle*>().size(), 3);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(CircleAt(slot)->Name(), model::ShapeName(slot));
}

TEST_F(WindowTest, TheHundredthVertexIsRefusedWithAWarning) {
  // The grid has 11 columns and 9 rows with gaps between the circles, so that each click falls on
  // bare area and makes a vertex.
  for (int i = 0; i < model::kMaxSlots; ++i) AddVertex({20 + (i % 11) * 60, 60 + (i / 11) * 44});
  ASSERT_EQ(form->store.VertexCount, 99);
  ASSERT_TRUE(prompts.warnings.empty());
  Click({650, 450});
  EXPECT_EQ(form->store.VertexCount, 99);
  EXPECT_EQ(form->findChildren<TForm1::Circle*>().size(), 99);
  ASSERT_EQ(prompts.warnings.size(), 1u);
  EXPECT_EQ(prompts.warnings[0].first, "Ошибка");
  EXPECT_EQ(prompts.warnings[0].second, kFullMessage);
  // After a deletion there is room again.
  ClickButton(form->Del);
  Click(CentreOf(50));
  ClickButton(form->New);
  Click({650, 450});
  // Deleting one and adding one brings the count back to 99, and the new vertex gets the slot that
  // was freed at the top.
  EXPECT_EQ(form->store.VertexCount, 99);
  EXPECT_EQ(CircleAt(99)->pos(), QPoint(635, 435));
}

}  // namespace
}  // namespace ui

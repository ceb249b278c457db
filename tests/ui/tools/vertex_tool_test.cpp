/*
 * Drives New, Per, Del and the first press of Put with simulated mouse events and compares the
 * network's slots with the circles on screen. A table runs tool, button and target through one
 * press and release; the tests after it follow placing, dragging with a ghost, deleting and the
 * limit of 99 vertices. A network position is a circle's top left corner, 15 pixels up and left of
 * its centre. Deleting moves the highest slot into the gap, so slot numbers have to be read again
 * afterwards. FlushDeletes runs before the checks that a ghost or circle has gone.
 */
#include <QCursor>
#include <QMenu>

#include "tests/ui/window_fixture.h"
#include "ui/texts.h"

namespace ui {
namespace {

using testing::WindowTest;

using testing::kAqua, testing::kSkyBlue;

// The values index the buttons array in ToolTable's test, so both have to keep the same order,
// with None first for no button.
enum class Tool { None, New, Per, Del, Put };

struct ToolCase {
  Tool tool;
  Qt::MouseButton button;
  bool onCircle;
  int vertexDelta;   // change of VertexCount
  bool drags;        // a drag is under way between press and release
  bool pathStarted;  // the path gesture waits for its second press afterwards
  bool menu;         // the drawing area's context menu opens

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
  ClickButton("New");  // raises New: no tool
  const char* buttons[] = {nullptr, "New", "Per", "Del", "Put"};
  if (const char* b = buttons[static_cast<int>(c.tool)]) ClickButton(b);
  const QPoint target = c.onCircle ? CentreOf(1) : QPoint(200, 350);
  const model::Network before = Net();
  int menus = 0;
  if (c.menu) {
    // Set up before the press that opens the menu. The action checks the popup, counts it and
    // closes it, so no popup is left over the window for the checks below.
    OnceReady(
        "the context menu",
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
        [&menus] {
          QWidget* menu = QApplication::activePopupWidget();
          EXPECT_EQ(menu->objectName(), "ContextMenu");
          ++menus;
          menu->close();
        });
  }

  Move(target);
  Press(target, c.button);
  EXPECT_EQ(Ghost() != nullptr, c.drags);
  Release(target, c.button);
  FlushDeletes();

  EXPECT_EQ(menus, c.menu ? 1 : 0);
  EXPECT_EQ(Net().VertexCount(), 2 + c.vertexDelta);
  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(GestureState(), c.pathStarted ? PathTool::State::FirstChosen : PathTool::State::Idle);
  // Deleting slot 1 of two moves slot 2 into it, so neither position can be compared after a
  // deletion.
  if (c.vertexDelta >= 0) {
    EXPECT_EQ(Net().PositionOf(1), before.PositionOf(1));
    EXPECT_EQ(Net().PositionOf(2), before.PositionOf(2));
  }
  // This covers the drags too: press and release are at the same point, so the ghost comes and
  // goes and the network stays equal.
  if (c.vertexDelta == 0) {
    EXPECT_EQ(Net(), before);
  }
  EXPECT_EQ(VisibleCircles().size(), static_cast<size_t>(2 + c.vertexDelta));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_TRUE(prompts.warnings.empty());
}

constexpr auto L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;

// New and Put act on the left button alone, while Per and Del take all three on a circle. A right
// press on the bare area opens the menu in the rows for New, Del and None.
INSTANTIATE_TEST_SUITE_P(Table, ToolTable,
                         ::testing::Values(ToolCase{Tool::New, L, false, 1, false, false, false},
                                           ToolCase{Tool::New, R, false, 0, false, false, true},
                                           ToolCase{Tool::New, M, false, 0, false, false, false},
                                           ToolCase{Tool::New, L, true, 0, false, false, false},
                                           ToolCase{Tool::Per, L, true, 0, true, false, false},
                                           ToolCase{Tool::Per, R, true, 0, true, false, false},
                                           ToolCase{Tool::Per, M, true, 0, true, false, false},
                                           ToolCase{Tool::Per, L, false, 0, false, false, false},
                                           ToolCase{Tool::Del, L, true, -1, false, false, false},
                                           ToolCase{Tool::Del, R, true, -1, false, false, false},
                                           ToolCase{Tool::Del, M, true, -1, false, false, false},
                                           ToolCase{Tool::Del, L, false, 0, false, false, false},
                                           ToolCase{Tool::Del, R, false, 0, false, false, true},
                                           ToolCase{Tool::Put, L, true, 0, false, true, false},
                                           ToolCase{Tool::Put, R, true, 0, false, false, false},
                                           ToolCase{Tool::Put, M, true, 0, false, false, false},
                                           ToolCase{Tool::Put, L, false, 0, false, false, false},
                                           ToolCase{Tool::None, L, false, 0, false, false, false},
                                           ToolCase{Tool::None, L, true, 0, false, false, false},
                                           ToolCase{Tool::None, R, true, 0, false, false, false},
                                           ToolCase{Tool::None, R, false, 0, false, false, true}));

TEST_F(WindowTest, NewPlacesCircleCentredOnThePointerAndNamesIt) {
  AddVertex({100, 100});
  AddVertex({5, 40});  // partly under the tool bar and past the left edge
  ASSERT_EQ(Net().VertexCount(), 2);
  EXPECT_EQ(Net().PositionOf(1), (model::Position{85, 85}));
  // The centre (5, 40) less 15 each way gives (-10, 25): a corner may be negative, and the circle
  // keeps its full size.
  EXPECT_EQ(Net().PositionOf(2), (model::Position{-10, 25}));
  ASSERT_NE(Circle(2), nullptr);
  EXPECT_EQ(Circle(1)->geometry(), QRect(85, 85, 30, 30));
  EXPECT_EQ(Circle(2)->geometry(), QRect(-10, 25, 30, 30));
  EXPECT_EQ(Circle(2)->Slot(), 2);
  EXPECT_EQ(Circle(1)->Fill(), kSkyBlue);
  EXPECT_EQ(Circle(1)->parentWidget(), form->findChild<QWidget*>("DrawingArea"));
  EXPECT_EQ(form->childAt(2, 30), form->findChild<QWidget*>("ToolBar"))
      << "the tool bar lies over the circle";
  EXPECT_EQ(Screen().pixelColor(5, 45), kSkyBlue) << "below the tool bar the circle shows";
  for (int a = 1; a <= 2; ++a) {
    for (int b = 1; b <= 2; ++b) EXPECT_EQ(Length(a, b), 0);
  }
}

TEST_F(WindowTest, TheToolBarHidesWhatLiesUnderIt) {
  AddVertex({127, 40});  // its top rows under the gap between Put and OstTree
  auto* bar = form->findChild<QWidget*>("ToolBar");
  ASSERT_NE(bar, nullptr);
  const QImage screen = Screen();
  const QColor face = bar->palette().color(bar->backgroundRole());
  // The circle's square spans 112 to 141 across and 25 to 54 down. The points lie in it and in the
  // gap, where childAt finds the bar itself and no button.
  for (QPoint p : {QPoint(127, 27), QPoint(120, 31), QPoint(135, 26)}) {
    ASSERT_EQ(form->childAt(p), bar);
    EXPECT_EQ(screen.pixelColor(p), face) << p.x() << "," << p.y();
  }
  EXPECT_EQ(screen.pixelColor(127, 45), kSkyBlue);
}

// New is already down when the window opens. The first click leaves a circle under the pointer,
// and a left press with New on a circle adds nothing.
TEST_F(WindowTest, DoubleClickOnTheAreaMakesOneVertex) {
  Move({200, 200});
  QTest::mouseDClick(Win(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(Net().VertexCount(), 1);
}

// A press alone places nothing; the release decides, so moving off the area first gives the vertex
// up.
TEST_F(WindowTest, APressReleasedOffTheAreaMakesNoVertex) {
  Move({200, 200});
  Press({200, 200});
  Move({200, 600});
  Release({200, 600});
  EXPECT_EQ(Net().VertexCount(), 0);
}

TEST_F(WindowTest, DragMovesTheVertexToTheGhostOnRelease) {
  AddVertex({100, 100});
  AddVertex({300, 300});
  JoinWithPath(1, 2, "5");
  ClickButton("Per");
  platform::VertexCircle* circle = Circle(1);
  ASSERT_NE(circle, nullptr);

  // The press is 3 right of the centre and 4 below it, and the ghost keeps that offset instead of
  // centring on the pointer. The release at (203, 254) is 100 and 150 from the press, which takes
  // the corner from (85, 85) to (185, 235).
  Move({103, 104});
  Press({103, 104});
  platform::VertexCircle* ghost = Ghost();
  ASSERT_NE(ghost, nullptr) << "the drag shows a ghost";
  EXPECT_EQ(circle->Fill(), kAqua);
  EXPECT_EQ(ghost->pos(), circle->pos());
  EXPECT_EQ(ghost->Fill(), kSkyBlue);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragMoveCursor);

  Move({150, 124});
  EXPECT_EQ(ghost->pos(), QPoint(85 + 47, 85 + 20)) << "the ghost follows";
  EXPECT_EQ(circle->pos(), QPoint(85, 85)) << "the vertex waits for the release";
  EXPECT_EQ(Net().PositionOf(1), (model::Position{85, 85}));
  Move({203, 254});
  Release({203, 254});
  FlushDeletes();

  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(Net().PositionOf(1), (model::Position{185, 235}));
  EXPECT_EQ(circle->pos(), QPoint(185, 235));
  EXPECT_EQ(circle->Fill(), kSkyBlue);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(VisibleCircles().size(), 2u);
  // findChildren counts hidden circles too, so a ghost that was only hidden would make this 3.
  EXPECT_EQ(form->findChildren<platform::VertexCircle*>().size(), 2u) << "the ghost is freed";
  // The path follows at the repaint: its middle is now between the new places.
  EXPECT_EQ(SurfacePixel(250, 275), testing::kBlack);
  EXPECT_EQ(SurfacePixel(200, 200), form->WindowColor()) << "the old line is gone";
}

TEST_F(WindowTest, DragReleasedWhereItStartedOrOutsideTheWindow) {
  AddVertex({100, 100});
  ClickButton("Per");
  const int steps = form->UndoStack()->count();
  Move({100, 100});
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(Net().PositionOf(1), (model::Position{85, 85}));
  EXPECT_EQ(Circle(1)->Fill(), kSkyBlue);
  EXPECT_EQ(form->UndoStack()->count(), steps) << "a move to the same place is no step";

  // The pointer travels 160 left and 800 down, so the corner (85, 85) becomes (-75, 885).
  Press({100, 100});
  Move({-60, 900});
  Release({-60, 900});
  FlushDeletes();
  EXPECT_EQ(Net().PositionOf(1), (model::Position{-75, 885})) << "positions are never clamped";
  EXPECT_EQ(Circle(1)->pos(), QPoint(-75, 885));
}

TEST_F(WindowTest, ASecondButtonDuringADragStartsNoSecondGhost) {
  AddVertex({100, 100});
  ClickButton("Per");
  Move({100, 100});
  Press({100, 100});
  // QPointer turns null when its object is destroyed, so the ghost's end can be checked without
  // touching freed memory.
  QPointer<platform::VertexCircle> ghost = Ghost();
  ASSERT_FALSE(ghost.isNull());
  Press({100, 100}, Qt::RightButton);
  EXPECT_EQ(Ghost(), ghost.data());
  EXPECT_EQ(VisibleCircles().size(), 2u) << "one vertex, one ghost";
  Move({140, 100});
  // The right button goes up first, with the left still down, and that ends the drag: 40 to the
  // right takes 85 to 125. The left release then finds no drag to finish.
  Release({140, 100}, Qt::RightButton);
  FlushDeletes();
  EXPECT_TRUE(ghost.isNull()) << "the release that ends the drag destroys the ghost";
  EXPECT_EQ(Net().PositionOf(1), (model::Position{125, 85}));
  Release({140, 100});
  FlushDeletes();
  EXPECT_EQ(VisibleCircles().size(), 1u);
  EXPECT_EQ(Net().PositionOf(1), (model::Position{125, 85})) << "the second release moves nothing";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, DeleteCompactsRenamesAndASecondDeleteFindsTheRightSlot) {
  for (int i = 0; i < 5; ++i) AddVertex({60 + 100 * i, 200});
  JoinWithPath(1, 2, "1");
  JoinWithPath(2, 3, "2");
  JoinWithPath(3, 4, "3");
  JoinWithPath(5, 3, "8");
  ClickButton("OstTree");
  ASSERT_TRUE(Marked(5, 3));
  // These pointers tell the widgets apart once the slots are renumbered; fifth must not be used
  // after the second deletion, which destroys it.
  platform::VertexCircle* fifth = Circle(5);
  platform::VertexCircle* fourth = Circle(4);
  ClickButton("Del");

  Click(CentreOf(2));
  FlushDeletes();
  ASSERT_EQ(Net().VertexCount(), 4);
  EXPECT_EQ(Circle(2), fifth) << "the highest vertex moves into the gap";
  EXPECT_EQ(fifth->Slot(), 2);
  EXPECT_EQ(Net().PositionOf(2), (model::Position{445, 185}));
  // The 8 was stored for 5-3 and moves with slot 5 to 2-3, replacing the deleted vertex's 2. Slot
  // 5 had no path to 1, so 1-2 becomes 0.
  EXPECT_EQ(Length(2, 3), 8);
  EXPECT_EQ(Length(3, 2), 8);
  EXPECT_EQ(Length(1, 2), 0) << "the deleted vertex's paths go";
  EXPECT_EQ(Length(3, 4), 3);
  EXPECT_FALSE(Net().HasTreeMarks()) << "every mark goes with a deletion";

  Click({fifth->x() + 15, fifth->y() + 15}, Qt::RightButton);
  FlushDeletes();
  ASSERT_EQ(Net().VertexCount(), 3);
  EXPECT_EQ(Circle(2), fourth) << "the renamed circle was found and deleted";
  EXPECT_EQ(VisibleCircles().size(), 3u);
  for (int slot = 1; slot <= 3; ++slot) {
    ASSERT_NE(Circle(slot), nullptr);
    EXPECT_EQ(Circle(slot)->Slot(), slot);
    EXPECT_EQ(Circle(slot)->objectName(), QString("Shape%1").arg(slot));
    EXPECT_EQ(Circle(slot)->pos(), QPoint(Net().PositionOf(slot).left, Net().PositionOf(slot).top));
  }
  // Slot 4 fills the gap this time and brings its path of 3 to slot 3 along.
  EXPECT_EQ(Length(2, 3), 3);
}

// Stacking follows the order of creation, not the slot number or the latest move: the fourth
// circle, now slot 1, stays above slot 2 even though slot 2 is dragged there later.
TEST_F(WindowTest, ALaterCircleLiesOverAnEarlierOneWhateverItsSlot) {
  for (int x : {100, 200, 300, 400}) AddVertex({x, 200});
  ClickButton("Del");
  Click(CentreOf(1));  // the last made moves down into slot 1
  FlushDeletes();
  ASSERT_EQ(Net().PositionOf(1), (model::Position{385, 185}));
  ClickButton("Per");
  Move({200, 200});
  Press({200, 200});
  Move({410, 210});
  Release({410, 210});  // slot 2, made earlier, now partly under slot 1
  FlushDeletes();
  ASSERT_EQ(Net().PositionOf(2), (model::Position{395, 195}));

  ClickButton("Del");
  // The point is about 7 pixels from both centres, (400, 200) and (410, 210). Slot 1 goes, and the
  // highest slot, 3, fills it with its corner (285, 185).
  Click({405, 205});  // where both lie
  FlushDeletes();
  ASSERT_EQ(Net().VertexCount(), 2);
  EXPECT_EQ(Net().PositionOf(2), (model::Position{395, 195})) << "the earlier one stays";
  EXPECT_EQ(Net().PositionOf(1), (model::Position{285, 185}));
}

TEST_F(WindowTest, TheHundredthVertexIsRefusedWithAWarning) {
  // Eleven to a row, 60 apart across and 44 down, keeps the 30-pixel circles clear of each other,
  // so each click lands on bare area. The last, i = 98, is at (620, 412), which leaves (650, 450)
  // free for the click that is refused.
  for (int i = 0; i < model::kMaxSlots; ++i) AddVertex({20 + (i % 11) * 60, 60 + (i / 11) * 44});
  ASSERT_EQ(Net().VertexCount(), 99);
  ASSERT_TRUE(prompts.warnings.empty());
  Click({650, 450});
  EXPECT_EQ(Net().VertexCount(), 99);
  EXPECT_EQ(VisibleCircles().size(), 99u);
  ASSERT_EQ(prompts.warnings.size(), 1u);
  EXPECT_EQ(prompts.warnings[0].first, "Ошибка");
  EXPECT_EQ(prompts.warnings[0].second, texts::kFullMessage);
  // After a deletion there is room again.
  ClickButton("Del");
  Click(CentreOf(50));
  FlushDeletes();
  ClickButton("New");
  Click({650, 450});
  EXPECT_EQ(Net().VertexCount(), 99);
  // Deleting slot 50 moved 99 into it, so 99 is the free slot again and the new vertex takes it.
  EXPECT_EQ(Net().PositionOf(99), (model::Position{635, 435}));
  ASSERT_NE(Circle(99), nullptr);
  EXPECT_EQ(Circle(99)->pos(), QPoint(635, 435));
  EXPECT_EQ(prompts.warnings.size(), 1u);
}

}  // namespace
}  // namespace ui

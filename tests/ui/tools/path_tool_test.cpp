/*
 * Drives the path gesture with simulated mouse events and checks the network, the gesture's state
 * and the pixels of the drawing surface. With Put down, a click on one circle starts a gesture and
 * its inverted band, a click on another asks for a length and stores it in both directions, and a
 * second click on the first circle cancels. The dialog's answer has to be set up before the click
 * that opens it. Pressing Obnov repaints from the stored network, which separates what was drawn
 * at once from what was kept.
 */
#include "drawing/path_geometry.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::LabelWidth;
using testing::WindowTest;

using testing::kBlack;

class PathToolTest : public WindowTest {
 protected:
  // Slots follow the order of the calls, so the lines' middles are (250, 100) for 1-2, (175, 225)
  // for 1-3 and (325, 225) for 2-3. No circle covers these points, so a pixel there shows the line
  // or the bare window.
  void SetUp() override {
    WindowTest::SetUp();
    AddVertex({100, 100});
    AddVertex({400, 100});
    AddVertex({250, 350});
    ClickButton("Put");
  }

  QPoint Middle(int a, int b) const { return (CentreOf(a) + CentreOf(b)) / 2; }
};

// Whether a pixel within 2 of p differs between the pictures.
bool ChangedNear(const QImage& a, const QImage& b, QPoint p) {
  // The line need not hit p exactly, so the 25 pixels around it are compared. p has to lie at
  // least 2 pixels inside both pictures, as pixel() needs a valid position.
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (a.pixel(p + QPoint(dx, dy)) != b.pixel(p + QPoint(dx, dy))) return true;
    }
  }
  return false;
}

struct LengthCase {
  const char* typed;
  bool converts;
  // Read only when converts is true; a refused text leaves the earlier length.
  std::int32_t stored;

  friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << "typed " << c.typed; }
};

class TypedLengths : public PathToolTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(TypedLengths, StoredInBothCellsOrRefused) {
  const LengthCase& c = GetParam();
  // The earlier 77 tells a refusal from a stored 0, and the second gesture runs from 2 to 1, so
  // both directions are tried.
  JoinWithPath(1, 2, "77");
  ASSERT_EQ(Length(1, 2), 77);
  JoinWithPath(2, 1, c.typed);
  EXPECT_EQ(prompts.lengthsAsked, 2);
  EXPECT_EQ(Length(1, 2), c.converts ? c.stored : 77);
  EXPECT_EQ(Length(2, 1), Length(1, 2));
  EXPECT_EQ(prompts.errors.size(), c.converts ? 0u : 1u);
  if (!c.converts) {
    EXPECT_EQ(prompts.errors[0], QString("'%1' is not a valid integer value.").arg(c.typed));
  }
  EXPECT_EQ(GestureState(), PathTool::State::Idle) << "the gesture ends either way";

  // The pen is back in copy mode: a repaint draws the stored path in plain
  // black, not inverted.
  ClickButton("Obnov");
  const QPoint middle = Middle(1, 2);
  // A typed 0 leaves no path, so the window shows; a refused text leaves 77 and with it the line.
  EXPECT_EQ(SurfacePixel(middle), Length(1, 2) > 0 ? kBlack : form->WindowColor());
  // And the next press starts a gesture anew.
  Click(CentreOf(3));
  EXPECT_EQ(GestureState(), PathTool::State::FirstChosen);
  Click(CentreOf(3));
}

// The typed text becomes part of the test's name, where only letters, digits and underscores are
// allowed, so a case such as -5 would need another way of naming. 2147483647 is the largest signed
// 32-bit value.
INSTANTIATE_TEST_SUITE_P(Table, TypedLengths,
                         ::testing::Values(LengthCase{"5", true, 5}, LengthCase{"0", true, 0},
                                           LengthCase{"007", true, 7},
                                           LengthCase{"2147483647", true, 2147483647},
                                           LengthCase{"2147483648", false, 0},
                                           LengthCase{"99999999999", false, 0}),
                         [](const auto& info) { return std::string("typed_") + info.param.typed; });

TEST_F(PathToolTest, FirstPressStartsABandThatFollowsThePointer) {
  const QImage clean = form->SurfaceImage().copy();
  Click(CentreOf(1));
  EXPECT_EQ(GestureState(), PathTool::State::FirstChosen);
  Move({300, 250});
  const QImage banded = form->SurfaceImage().copy();
  EXPECT_NE(banded, clean) << "the band shows";
  // It runs from the first centre to the pointer, inverting what is under it.
  EXPECT_NE(banded.pixelColor(CentreOf(1)), clean.pixelColor(CentreOf(1)));
  EXPECT_TRUE(ChangedNear(clean, banded, {300, 250})) << "up to the pointer";
  EXPECT_EQ(banded.pixelColor(QPoint(320, 270)), clean.pixelColor(QPoint(320, 270)))
      << "not beyond the pointer";
  Move({320, 260});
  EXPECT_NE(form->SurfaceImage(), banded) << "the band follows";
  // Going back to an earlier point gives the same pixels only if each move takes the previous band
  // away completely.
  Move({300, 250});
  EXPECT_EQ(form->SurfaceImage(), banded);
  Click(CentreOf(1));  // cancel: the band goes and the picture is as before
  EXPECT_EQ(form->SurfaceImage(), clean);
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  EXPECT_EQ(Dialog(), nullptr) << "no dialog for a cancelled path";
  Move({200, 200});
  EXPECT_EQ(form->SurfaceImage(), clean) << "no band after the cancel";
  Click(CentreOf(1));
  EXPECT_EQ(GestureState(), PathTool::State::FirstChosen) << "the next press starts anew";
}

TEST_F(PathToolTest, DoubleClickOnACircleStartsAndCancels) {
  Move(CentreOf(1));
  // A double click holds two presses: the first starts a gesture, the second on the same circle
  // cancels it.
  QTest::mouseDClick(Win(), Qt::LeftButton, {}, CentreOf(1));
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Length(1, 2) + Length(1, 3) + Length(2, 3), 0);
}

TEST_F(PathToolTest, OtherButtonsDoNotTouchAPendingGesture) {
  Click(CentreOf(1));
  Click(CentreOf(2), Qt::RightButton);
  Click(CentreOf(2), Qt::MiddleButton);
  EXPECT_EQ(GestureState(), PathTool::State::FirstChosen);
  AnswerDialogWith("4");
  Click(CentreOf(2));
  EXPECT_EQ(Length(1, 2), 4);
}

TEST_F(PathToolTest, TypedTextIsWrittenAtOnceAndTheStoredNumberAfterARepaint) {
  JoinWithPath(1, 2, "007");
  // PathGeometry is given the circles' corners, 15 up and left of the centres (100, 100) and (400,
  // 100).
  const drawing::PathPoints p = drawing::PathGeometry(85, 85, 385, 85);
  ASSERT_FALSE(DialogArea().intersects(QRect(p.lx, p.ly, 30, 14))) << "the label is clear of it";
  const int typed = LabelWidth(form->SurfaceImage(), QPoint(int(p.lx), int(p.ly)));
  ClickButton("Obnov");
  const int repainted = LabelWidth(form->SurfaceImage(), QPoint(int(p.lx), int(p.ly)));
  EXPECT_GT(typed, 0);
  EXPECT_GT(repainted, 0);
  EXPECT_GT(typed, repainted) << "007 at once, 7 from the store";
}

TEST_F(PathToolTest, ALengthOfZeroRemovesThePath) {
  JoinWithPath(1, 3, "6");
  ClickButton("Obnov");
  const QPoint middle = Middle(1, 3);
  EXPECT_EQ(SurfacePixel(middle), kBlack);
  JoinWithPath(3, 1, "0");
  EXPECT_EQ(Length(1, 3), 0);
  ClickButton("Obnov");
  EXPECT_EQ(SurfacePixel(middle), form->WindowColor());
}

TEST_F(PathToolTest, LabelsAfterAGestureAreDrawnOnAClearBrush) {
  AddVertex({100, 300});  // slot 4, right below slot 1
  JoinWithPath(1, 4, "5");
  ClickButton("Obnov");
  const drawing::PathPoints p = drawing::PathGeometry(85, 85, 85, 285);
  // With lx at 100, column 100 is the first of the label's box and lies on the line itself, so a
  // filled brush would blank it.
  ASSERT_EQ(p.lx, 100);
  // The line runs through the label's box and shows there.
  EXPECT_EQ(SurfacePixel(100, p.ly + 1), kBlack);
  EXPECT_EQ(SurfacePixel(99, p.ly + 1), kBlack);
}

TEST_F(PathToolTest, AToolChangeInBetweenKeepsTheGesture) {
  Click(CentreOf(1));
  Move({300, 250});
  const QImage banded = form->SurfaceImage().copy();
  ClickButton("New");
  Move({200, 300});
  EXPECT_EQ(form->SurfaceImage(), banded) << "the band waits";
  EXPECT_EQ(GestureState(), PathTool::State::FirstChosen);
  ClickButton("Put");
  Move({210, 310});
  EXPECT_NE(form->SurfaceImage(), banded) << "and follows again";
  AnswerDialogWith("9");
  Click(CentreOf(3));
  EXPECT_EQ(Length(1, 3), 9);
  EXPECT_EQ(Length(3, 1), 9);
  EXPECT_EQ(Net().VertexCount(), 3);
}

TEST_F(PathToolTest, TheFirstVertexMovedInBetweenStillGetsThePath) {
  const QPoint recorded = CentreOf(1);
  Click(recorded);
  ClickButton("Per");
  Press(CentreOf(1));
  Move(CentreOf(1) + QPoint(0, 150));
  Release(CentreOf(1) + QPoint(0, 150));
  FlushDeletes();
  ASSERT_EQ(CentreOf(1), recorded + QPoint(0, 150));
  ClickButton("Put");
  AnswerDialogWith("3");
  Click(CentreOf(2));
  EXPECT_EQ(Length(1, 2), 3);
  // The line drawn at once starts at the recorded centre's rim, not at the new place.
  EXPECT_EQ(SurfacePixel(recorded.x() + 40, recorded.y()), kBlack);
  // Redrawn from slot 1's new centre (100, 250), the line is near y 230 at x 140, well below the
  // tested point.
  ClickButton("Obnov");
  EXPECT_EQ(SurfacePixel(recorded.x() + 40, recorded.y()), form->WindowColor());
}

TEST_F(PathToolTest, DeletingAnyVertexCancelsAPendingGesture) {
  JoinWithPath(2, 3, "4");
  // Needs a path between slots 1 and 2, and ends with a second click on circle 2 so that no
  // gesture is left for the next round.
  auto expectCancelled = [&](const char* what) {
    FlushDeletes();
    EXPECT_EQ(GestureState(), PathTool::State::Idle) << what;
    // The pen is back in copy mode: the remaining path repaints plain black.
    ClickButton("Obnov");
    // After the first deletion the corners are (235, 335) and (385, 85): half their sum is (310,
    // 210), and 15 more each way gives the line's middle (325, 225).
    const QPoint middle = (QPoint(Net().PositionOf(1).left, Net().PositionOf(1).top) +
                           QPoint(Net().PositionOf(2).left, Net().PositionOf(2).top)) /
                              2 +
                          QPoint(15, 15);
    EXPECT_EQ(SurfacePixel(middle), kBlack) << what;
    ClickButton("Put");
    Click(CentreOf(2));
    EXPECT_EQ(GestureState(), PathTool::State::FirstChosen)
        << what << ": the next press starts a new gesture";
    Click(CentreOf(2));
  };

  // The first vertex itself goes.
  Click(CentreOf(1));
  ClickButton("Del");
  Click(CentreOf(1));
  // Slot 3 has moved into slot 1, so the path stored for 2-3 is now the one between 1 and 2.
  ASSERT_EQ(Net().VertexCount(), 2);
  expectCancelled("first vertex deleted");

  // A lower vertex goes, and compaction moves the first vertex down a slot.
  AddVertex({100, 250});  // slot 3
  AddVertex({600, 400});  // slot 4
  ClickButton("Put");
  Click(CentreOf(4));
  ASSERT_EQ(GestureState(), PathTool::State::FirstChosen);
  ClickButton("Del");
  Click(CentreOf(3));
  ASSERT_EQ(Net().VertexCount(), 3);
  ASSERT_EQ(Net().PositionOf(3), (model::Position{585, 385}));
  expectCancelled("a lower vertex deleted");

  EXPECT_EQ(prompts.lengthsAsked, 1);
  EXPECT_EQ(Length(1, 2), 4) << "the path between the vertices that stay";
}

TEST_F(PathToolTest, DialogClosedWithoutOkStoresNothingAndTheLineGoes) {
  JoinWithPath(1, 2, "5");
  // Set before the click, since the dialog is shut again by the time Click returns. The 5 stored
  // for 1-2 would turn up in 2-3 if the last answer were reused.
  WhenLengthDialogShows([this] {
    QTest::keyClicks(DialogEdit(), "8");
    Dialog()->close();  // as a window manager's close request would
  });
  Click(CentreOf(3));
  Click(CentreOf(2));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(Dialog()->isVisible());
  EXPECT_EQ(Length(2, 3), 0) << "not the previous path's length";
  EXPECT_EQ(Length(3, 2), 0);
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  EXPECT_EQ(SurfacePixel(Middle(2, 3)), form->WindowColor());
  EXPECT_EQ(Length(1, 2), 5);
  EXPECT_EQ(SurfacePixel(Middle(1, 2)), kBlack);
}

TEST_F(PathToolTest, MarksStayWhenAPathIsAdded) {
  JoinWithPath(1, 2, "5");
  JoinWithPath(2, 3, "6");
  ClickButton("OstTree");
  ClickButton("Put");
  // At length 1 this path is shorter than both marked ones, so a shortest tree built anew would
  // take it; the old marks show that adding a path rebuilds nothing.
  JoinWithPath(1, 3, "1");
  EXPECT_TRUE(Marked(1, 2));
  EXPECT_TRUE(Marked(2, 3));
  EXPECT_FALSE(Marked(1, 3));
}

}  // namespace
}  // namespace ui

/*
 * Tests joining two vertices by a path: the first left press on a circle starts a rubber band, a
 * press on another circle opens the length dialog, and a press on the starting circle cancels.
 * ClickCount is 1 while a gesture is pending; ending it must bring back 0 and the Copy pen mode.
 * Dialog answers are queued before the click that opens the dialog. A new line and label are drawn
 * at once from recorded points and typed text, while Obnov redraws from the store.
 */
#include "drawing/path_geometry.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::WindowTest;

class PathTool : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    AddVertex({100, 100});
    AddVertex({400, 100});
    AddVertex({250, 350});
    ClickButton(form->Put);
  }

  std::int32_t Length(int i, int j) const { return form->store.Lengths[i][j]; }

  // Blue pixels' horizontal extent in the label box at an anchor, or -1.
  int LabelWidth(QPoint anchor) {
    const QImage& image = form->SurfaceImage();
    int lo = INT_MAX, hi = -1;
    for (int y = anchor.y(); y < anchor.y() + 14; ++y) {
      // The box starts 2 pixels left of the anchor to catch glyph overhang, and the loose colour
      // limits below admit antialiased blue. With lo 10 and hi 17 the width is 8.
      for (int x = anchor.x() - 2; x < anchor.x() + 80; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    }
    return hi < 0 ? -1 : hi - lo + 1;
  }
};

struct LengthCase {
  const char* typed;
  bool converts;
  // Read only when converts is true; refused cases carry 0 as filler.
  std::int32_t stored;

  friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << "typed " << c.typed; }
};

// PathTool brings the fixture and WithParamInterface adds only GetParam, so the base Test is
// inherited once.
class TypedLengths : public PathTool, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(TypedLengths, StoredInBothCellsOrRefused) {
  const LengthCase& c = GetParam();
  // The 77 lets a refusal be told from a stored 0: typed 0 must overwrite it, while 2147483648
  // must leave it.
  form->store.Lengths[1][2] = form->store.Lengths[2][1] = 77;
  JoinWithPath(1, 2, c.typed);
  EXPECT_EQ(dialogsAnswered, 1);
  EXPECT_EQ(Length(1, 2), c.converts ? c.stored : 77);
  EXPECT_EQ(Length(2, 1), Length(1, 2));
  EXPECT_EQ(form->PathLengthText, c.typed);
  EXPECT_EQ(prompts.errors.size(), c.converts ? 0u : 1u);
  if (!c.converts) {
    EXPECT_EQ(prompts.errors[0], QString("'%1' is not a valid integer value.").arg(c.typed));
  }
  EXPECT_EQ(form->ClickCount, 0) << "the gesture ends either way";
  EXPECT_TRUE(form->PathStartShape.isNull());
  EXPECT_EQ(form->canvas.Mode(), platform::PenMode::Copy);
  EXPECT_EQ(form->canvas.Brush(), platform::BrushStyle::Clear);
}

// 2147483647 and 2147483648 sit on either side of the 32-bit signed limit. The typed text becomes
// part of the test's name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, TypedLengths,
                         ::testing::Values(LengthCase{"5", true, 5}, LengthCase{"0", true, 0},
                                           LengthCase{"007", true, 7},
                                           LengthCase{"2147483647", true, 2147483647},
                                           LengthCase{"2147483648", false, 0},
                                           LengthCase{"99999999999", false, 0}),
                         [](const auto& info) { return std::string("typed_") + info.param.typed; });

TEST_F(PathTool, FirstPressStartsABandThatFollowsThePointer) {
  Click(CentreOf(1));
  EXPECT_EQ(form->ClickCount, 1);
  EXPECT_EQ(form->PathStartIndex, 1);
  EXPECT_EQ(form->canvas.Mode(), platform::PenMode::NotXor);
  EXPECT_EQ(QPoint(form->RubberX1, form->RubberY1), CentreOf(1));
  // A deep copy, so that drawing the band later cannot change it.
  const QImage clean = form->SurfaceImage().copy();
  Move({300, 250});
  EXPECT_EQ(QPoint(form->RubberX2, form->RubberY2), QPoint(300, 250));
  EXPECT_NE(form->SurfaceImage(), clean) << "the band shows";
  // Drawing twice in NotXor restores a pixel: with a pen byte of 0, 0xF0 becomes 0x0F and then
  // 0xF0 again. A move must therefore erase the old band at its exact former ends, or traces would
  // show in the comparison after the cancel.
  Move({320, 260});
  Move({300, 250});
  Click(CentreOf(1));  // cancel: the band goes and the picture is as before
  EXPECT_EQ(form->SurfaceImage(), clean);
  EXPECT_EQ(form->ClickCount, 0);
  EXPECT_EQ(dialogsAnswered, 0) << "no dialog for a cancelled path";
  EXPECT_EQ(form->canvas.Mode(), platform::PenMode::Copy);
  Click(CentreOf(1));
  EXPECT_EQ(form->ClickCount, 1) << "the next press starts anew";
}

TEST_F(PathTool, DoubleClickOnACircleStartsAndCancels) {
  Move(CentreOf(1));
  // Delivers two presses on one circle: the first starts the gesture and the second cancels it.
  QTest::mouseDClick(Win(), Qt::LeftButton, {}, CentreOf(1));
  EXPECT_EQ(form->ClickCount, 0);
  EXPECT_EQ(dialogsAnswered, 0);
  EXPECT_EQ(form->store.Lengths, model::NetworkStore::LengthMatrix{});
}

TEST_F(PathTool, OtherButtonsDoNotTouchAPendingGesture) {
  Click(CentreOf(1));
  Click(CentreOf(2), Qt::RightButton);
  Click(CentreOf(2), Qt::MiddleButton);
  EXPECT_EQ(form->ClickCount, 1);
  AnswerDialogWith("4");
  Click(CentreOf(2));
  EXPECT_EQ(Length(1, 2), 4);
}

TEST_F(PathTool, TypedTextIsWrittenAtOnceAndTheStoredNumberAfterARepaint) {
  JoinWithPath(1, 2, "007");
  const drawing::PathPoints p = drawing::PathGeometry(85, 85, 385, 85);
  const int typed = LabelWidth(QPoint(p.lx, p.ly));
  ClickButton(form->Obnov);
  const int repainted = LabelWidth(QPoint(p.lx, p.ly));
  EXPECT_GT(typed, 0);
  EXPECT_GT(repainted, 0);
  EXPECT_GT(typed, repainted) << "007 at once, 7 from the store";
}

TEST_F(PathTool, ALengthOfZeroRemovesThePath) {
  JoinWithPath(1, 3, "6");
  ClickButton(form->Obnov);
  const QPoint middle = (CentreOf(1) + CentreOf(3)) / 2;
  EXPECT_EQ(SurfacePixel(middle.x(), middle.y()), QColor(0, 0, 0));
  ClickButton(form->Put);
  // Naming the ends in the other order reaches the same path, as both cells are written. Midway,
  // at (175, 225), the line gives way to the background after the repaint.
  JoinWithPath(3, 1, "0");
  EXPECT_EQ(Length(1, 3), 0);
  ClickButton(form->Obnov);
  EXPECT_EQ(SurfacePixel(middle.x(), middle.y()), form->WindowColor());
}

TEST_F(PathTool, AToolChangeInBetweenKeepsTheGesture) {
  Click(CentreOf(1));
  Move({300, 250});
  ClickButton(form->New);
  Move({200, 300});
  EXPECT_EQ(QPoint(form->RubberX2, form->RubberY2), QPoint(300, 250)) << "the band waits";
  ClickButton(form->Put);
  Move({210, 310});
  EXPECT_EQ(QPoint(form->RubberX2, form->RubberY2), QPoint(210, 310));
  AnswerDialogWith("9");
  Click(CentreOf(3));
  EXPECT_EQ(Length(1, 3), 9);
  EXPECT_EQ(Length(3, 1), 9);
}

TEST_F(PathTool, TheFirstVertexMovedInBetweenStillGetsThePath) {
  Click(CentreOf(1));
  const QPoint recorded(form->RubberX1, form->RubberY1);
  ClickButton(form->Per);
  Press(CentreOf(1));
  // Vertex 1 goes from (100, 100) to (100, 250) while the gesture waits. The path still joins
  // slots 1 and 2, but the line drawn at once uses the recorded start, so it covers (140, 100)
  // until the repaint.
  Move(CentreOf(1) + QPoint(0, 150));
  Release(CentreOf(1) + QPoint(0, 150));
  FlushDeletes();
  ClickButton(form->Put);
  AnswerDialogWith("3");
  Click(CentreOf(2));
  EXPECT_EQ(Length(1, 2), 3);
  EXPECT_EQ(QPoint(form->RubberX1, form->RubberY1), recorded);
  // The line drawn at once starts at the recorded centre's rim, not at the new place.
  EXPECT_EQ(SurfacePixel(recorded.x() + 40, recorded.y()), QColor(0, 0, 0));
  ClickButton(form->Obnov);
  EXPECT_EQ(SurfacePixel(recorded.x() + 40, recorded.y()), form->WindowColor());
}

TEST_F(PathTool, DeletingAnyVertexCancelsAPendingGesture) {
  auto expectCancelled = [&](const char* what) {
    FlushDeletes();
    EXPECT_EQ(form->ClickCount, 0) << what;
    EXPECT_TRUE(form->PathStartShape.isNull()) << what;
    EXPECT_EQ(form->canvas.Mode(), platform::PenMode::Copy) << what;
    ClickButton(form->Put);
    Click(CentreOf(2));
    EXPECT_EQ(form->ClickCount, 1) << what << ": the next press starts a new gesture";
    // A second press on the same circle cancels the new gesture, leaving ClickCount at 0 for the
    // next part.
    Click(CentreOf(2));
  };

  // The first vertex itself goes.
  Click(CentreOf(1));
  ClickButton(form->Del);
  Click(CentreOf(1));
  expectCancelled("first vertex deleted");

  // Another vertex goes, and compaction moves the first vertex down a slot.
  ClickButton(form->New);
  AddVertex({100, 250});
  ClickButton(form->Put);
  Click(CentreOf(3));
  ASSERT_EQ(form->PathStartIndex, 3);
  ClickButton(form->Del);
  // Deleting slot 1 shifts slot 3 to slot 2, so a kept PathStartIndex of 3 would name no vertex;
  // the gesture is dropped instead.
  Click(CentreOf(1));
  expectCancelled("a lower vertex deleted");

  EXPECT_EQ(dialogsAnswered, 0);
  EXPECT_EQ(form->store.Lengths, model::NetworkStore::LengthMatrix{});
}

TEST_F(PathTool, DialogClosedWithoutOkStoresNothingAndTheLineGoes) {
  // Leaves 5 in PathLengthText, so wrongly reusing it after the dialog is closed would show up as
  // a length of 5 for 2-3.
  JoinWithPath(1, 2, "5");
  ASSERT_EQ(form->PathLengthText, "5");
  WhenLengthDialogShows([this] {
    QTest::keyClicks(form2->LabeledEdit1, "8");
    form2->close();  // as a window manager's close request would
  });
  Click(CentreOf(3));
  Click(CentreOf(2));
  EXPECT_FALSE(form2->isVisible());
  EXPECT_EQ(Length(2, 3), 0) << "not the previous path's length";
  EXPECT_EQ(Length(3, 2), 0);
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(form->ClickCount, 0);
  const QPoint middle = (CentreOf(2) + CentreOf(3)) / 2;
  EXPECT_EQ(SurfacePixel(middle.x(), middle.y()), form->WindowColor());
  EXPECT_EQ(Length(1, 2), 5);
}

TEST_F(PathTool, MarksStayWhenAPathIsAdded) {
  JoinWithPath(1, 2, "5");
  JoinWithPath(2, 3, "6");
  ClickButton(form->OstTree);
  ClickButton(form->Put);
  // A length of 1 would put 1-3 in the cheapest tree in place of 2-3, yet the marks stay: adding a
  // path does not recompute the tree.
  JoinWithPath(1, 3, "1");
  EXPECT_EQ(form->store.TreeMarks[1][2], 1);
  EXPECT_EQ(form->store.TreeMarks[2][3], 1);
  EXPECT_EQ(form->store.TreeMarks[1][3], 0);
}

}  // namespace
}  // namespace ui

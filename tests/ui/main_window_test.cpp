/*
 * Exercises the main window through button clicks and placed vertices, and reads the results from
 * widgets, pixels, the store and the recorded prompts. Several tests write lengths straight into
 * form->store and then press a command button, which computes or redraws from that data. Paths and
 * labels are sampled from the drawing surface, but circles from Screen(), since they are objects
 * of their own and not part of the surface picture.
 */
#include <QHelpEvent>
#include <QToolTip>
#include <regex>

#include "drawing/path_geometry.h"
#include "platform/time_text.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::WindowTest;

TEST_F(WindowTest, WindowAndToolBarGeometry) {
  EXPECT_EQ(form->windowTitle(), "Ребровик");
  EXPECT_EQ(form->size(), QSize(679, 462));
  EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed size";
  EXPECT_EQ(form->Surface->geometry(), QRect(0, 0, 679, 462));
  EXPECT_EQ(form->ToolBar1->geometry(), QRect(0, 0, 679, 34));
  EXPECT_EQ(form->toolTip(), "Окрыть");

  const struct {
    QWidget* w;
    int left, width;
    const char* tip;
  } controls[] = {
      {form->New, 2, 28, "Новая вершина"},
      {form->Per, 30, 28, "Перемещение вершины"},
      {form->Del, 58, 28, "Удалить вешину"},
      {form->Put, 86, 28, "Добавить путь"},
      {form->ToolButton2, 114, 26, ""},
      {form->OstTree, 140, 28, "Построить остовное дерево"},
      {form->ToolButton1, 168, 26, ""},
      {form->Obnov, 194, 28, "Обновить"},
      {form->ToolButton4, 222, 26, ""},
      {form->SaveButton, 248, 28, "Сохранить"},
      {form->LoadButton, 276, 28, ""},
      {form->ToolButton5, 304, 57, ""},
      {form->Clear, 361, 28, "Очистить окно"},
      {form->ToolButton3, 389, 220, ""},
      {form->Clock, 609, 66, ""},
  };
  // Carries the end of the previous control, so a gap or overlap fails at the control that causes
  // it. New ends at 2 + 28 = 30, where Per starts; Clock ends at 609 + 66 = 675.
  int right = 2;
  for (const auto& c : controls) {
    EXPECT_EQ(c.w->parentWidget(), form->ToolBar1) << c.w->objectName().toStdString();
    EXPECT_EQ(c.w->geometry(), QRect(c.left, 2, c.width, 28)) << c.w->objectName().toStdString();
    EXPECT_EQ(c.w->toolTip(), c.tip) << c.w->objectName().toStdString();
    EXPECT_EQ(c.left, right) << "controls touch";
    right = c.left + c.width;
    if (auto* b = qobject_cast<QToolButton*>(c.w)) {
      EXPECT_FALSE(b->icon().isNull());
    }
  }
  EXPECT_EQ(right, 675);
}

// A widget without a tip ignores the ToolTip event, which then travels up to its parents until the
// window answers with its own text. Del has a tip and answers for itself.
TEST_F(WindowTest, TooltipsWithoutTextOfTheirOwnComeFromTheWindow) {
  AddVertex({200, 200});
  const std::pair<QWidget*, QString> cases[] = {
      {form->LoadButton, "Окрыть"}, {form->Clock, "Окрыть"},       {form->Surface, "Окрыть"},
      {CircleAt(1), "Окрыть"},      {form->Del, "Удалить вешину"}, {form->ToolButton3, "Окрыть"},
  };
  for (const auto& [widget, tip] : cases) {
    QToolTip::hideText();
    const QPoint local(5, 5);
    QHelpEvent e(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &e);
    EXPECT_EQ(QToolTip::text(), tip) << widget->objectName().toStdString();
  }
  QToolTip::hideText();
}

// The group is not strictly exclusive: pressing the checked tool clears it, so having no tool
// chosen is a valid state.
TEST_F(WindowTest, ToolGroupAllowsAtMostOneAndNone) {
  auto down = [&] {
    return std::vector<bool>{form->New->isChecked(), form->Per->isChecked(), form->Del->isChecked(),
                             form->Put->isChecked()};
  };
  EXPECT_EQ(down(), (std::vector<bool>{true, false, false, false})) << "New down at start";
  ClickButton(form->Del);
  EXPECT_EQ(down(), (std::vector<bool>{false, false, true, false}));
  ClickButton(form->Del);
  EXPECT_EQ(down(), (std::vector<bool>{false, false, false, false})) << "the down one rises";
  ClickButton(form->Put);
  ClickButton(form->Per);
  EXPECT_EQ(down(), (std::vector<bool>{false, true, false, false}));
  for (QToolButton* command : {form->OstTree, form->Obnov, form->Clear}) {
    ClickButton(command);
    EXPECT_FALSE(command->isChecked());
  }
  EXPECT_EQ(down(), (std::vector<bool>{false, true, false, false})) << "commands leave the tool";
}

TEST_F(WindowTest, ClockStartsBlankThenFollowsTheSecondsWithoutAFastTimer) {
  {
    // No event loop runs while this window lives, so its timer cannot fire and the initial text,
    // with its trailing space, is still there.
    TForm1 fresh(prompts);
    EXPECT_EQ(fresh.Clock->text(), "00:00:00 ") << "before the first tick";
  }
  QTest::qWait(20);
  const QString shown = form->Clock->text();
  EXPECT_NE(shown, "00:00:00 ");
  EXPECT_FALSE(shown.endsWith(' '));
  const QString now = platform::TimeText();
  // The second may turn between reading the label and calling TimeText: a label of 12:00:00
  // against a now of 12:00:01 still passes.
  EXPECT_TRUE(shown == now || shown == platform::TimeText(std::chrono::system_clock::now() -
                                                          std::chrono::seconds(1)))
      << shown.toStdString();
  EXPECT_TRUE(form->Timer1->isActive());
  EXPECT_GE(form->Timer1->interval(), 2) << "armed for the next second, not every millisecond";
  EXPECT_LE(form->Timer1->interval(), 1001);
}

TEST_F(WindowTest, RepaintDrawsTreeLimeOthersBlackLabelsBlueCirclesSkyBlue) {
  AddVertex({100, 100});
  AddVertex({300, 100});
  AddVertex({300, 300});
  // Direct writes must fill both cells of a pair, as the path tool does. With 3, 4 and 9 the
  // cheapest tree takes 1-2 and 2-3, for a total of 7, and leaves 1-3 out.
  form->store.Lengths[1][2] = form->store.Lengths[2][1] = 3;
  form->store.Lengths[2][3] = form->store.Lengths[3][2] = 4;
  form->store.Lengths[1][3] = form->store.Lengths[3][1] = 9;
  ClickButton(form->OstTree);
  EXPECT_TRUE(prompts.warnings.empty());

  const QColor lime(0, 255, 0), black(0, 0, 0);
  EXPECT_EQ(SurfacePixel(200, 100), lime) << "1-2 is in the tree";
  EXPECT_EQ(SurfacePixel(300, 200), lime) << "2-3 is in the tree";
  EXPECT_EQ(SurfacePixel(200, 200), black) << "1-3 is not";

  // The label of 1-3 is written in blue at its anchor.
  const drawing::PathPoints p = drawing::PathGeometry(285, 285, 85, 85);
  // The geometry above takes points 15 less than the centres: 300 gives 285 and 100 gives 85.
  // Glyph shapes vary with the font, so one pure blue pixel in a 10 by 14 box is enough.
  bool blue = false;
  for (int dx = 0; dx < 10 && !blue; ++dx) {
    for (int dy = 0; dy < 14 && !blue; ++dy) {
      blue = SurfacePixel(p.lx + dx, p.ly + dy) == QColor(0, 0, 255);
    }
  }
  EXPECT_TRUE(blue) << "label at " << p.lx << "," << p.ly;

  const QImage screen = Screen();
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(screen.pixelColor(CentreOf(slot)), QColor(166, 202, 240)) << slot;
  }
  EXPECT_EQ(screen.pixelColor(400, 400), form->WindowColor());

  ClickButton(form->Obnov);
  EXPECT_EQ(SurfacePixel(200, 100), black);
  EXPECT_EQ(SurfacePixel(300, 200), black);
}

TEST_F(WindowTest, NoTreeShowsTheWarningAndLeavesNoMark) {
  AddVertex({100, 100});
  AddVertex({300, 100});
  AddVertex({300, 300});
  form->store.Lengths[1][2] = form->store.Lengths[2][1] = 3;
  // These marks play the part of an earlier tree. Vertex 3 has no path, so no tree can span all
  // three vertices, and the failed run must still zero both cells.
  form->store.TreeMarks[1][2] = form->store.TreeMarks[2][1] = 1;
  ClickButton(form->OstTree);
  ASSERT_EQ(prompts.warnings.size(), 1u);
  EXPECT_EQ(prompts.warnings[0].first, "Ошибка");
  EXPECT_EQ(prompts.warnings[0].second, "В данном графе нельзя построить остовное дерево!");
  EXPECT_EQ(form->store.TreeMarks[1][2], 0);
  EXPECT_EQ(form->store.TreeMarks[2][1], 0);
  EXPECT_EQ(SurfacePixel(200, 100), QColor(0, 0, 0));
}

TEST_F(WindowTest, ClearEmptiesEverythingButKeepsTheTool) {
  AddVertex({100, 100});
  AddVertex({300, 100});
  form->store.Lengths[1][2] = form->store.Lengths[2][1] = 3;
  ClickButton(form->OstTree);
  // QPointer becomes null once its object is destroyed. Destruction may be deferred, hence the
  // FlushDeletes call before the check.
  QPointer<TForm1::Circle> first = CircleAt(1);
  ClickButton(form->Per);

  ClickButton(form->Clear);
  FlushDeletes();

  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(form->store.VertexCount, 0);
  EXPECT_EQ(form->store.Lengths, model::NetworkStore::LengthMatrix{});
  EXPECT_EQ(form->store.TreeMarks, model::NetworkStore::MarkMatrix{});
  EXPECT_EQ(form->ClickCount, 0);
  EXPECT_TRUE(form->Per->isChecked());
  EXPECT_EQ(form->findChildren<TForm1::Circle*>().size(), 0);
  const QImage surface = form->canvas.Image();
  // Sampling one pixel in seven each way keeps the scan short, and ASSERT stops at the first
  // leftover instead of reporting thousands.
  for (int y = 0; y < surface.height(); y += 7) {
    for (int x = 0; x < surface.width(); x += 7) {
      ASSERT_EQ(surface.pixelColor(x, y), form->WindowColor()) << x << "," << y;
    }
  }
  // The canvas keeps its settings between operations, so Clear has to leave known ones. A path
  // gesture, for example, leaves the brush at Clear, while here it must be Solid.
  EXPECT_EQ(form->canvas.Brush(), platform::BrushStyle::Solid);
  EXPECT_EQ(form->canvas.BrushColor(), form->WindowColor());
  EXPECT_EQ(form->canvas.PenWidth(), 2);
  EXPECT_EQ(form->canvas.FontColor(), QColor(0, 0, 255));

  // Clearing an empty window is harmless and the next vertex takes slot 1.
  ClickButton(form->Clear);
  ClickButton(form->New);
  AddVertex({50, 200});
  EXPECT_EQ(form->store.VertexCount, 1);
  EXPECT_EQ(CircleAt(1)->objectName(), "Shape1");
}

TEST_F(WindowTest, AnErrorInAHandlerIsShownWithAFullStopAndTheProgramGoesOn) {
  AddVertex({100, 100});
  AddVertex({300, 100});
  // One above the largest 32-bit signed value, so conversion fails and the cell keeps 0. The
  // second join shows that the error left no half-finished gesture behind.
  JoinWithPath(1, 2, "2147483648");
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], "'2147483648' is not a valid integer value.");
  EXPECT_EQ(form->store.Lengths[1][2], 0);
  JoinWithPath(1, 2, "12");
  EXPECT_EQ(form->store.Lengths[1][2], 12);
}

}  // namespace
}  // namespace ui

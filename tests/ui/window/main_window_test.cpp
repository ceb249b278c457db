/*
 * Drives the main window with clicks and keys, then checks the result in up to three places: the
 * widgets, the network and the pixels drawn. The tests share a fixture that owns the window, form,
 * and records in prompts the boxes the program would show. A test usually builds a small network,
 * keeps a copy of it, runs a command and compares. Circles are widgets above a painted surface, so
 * lines are read from the surface image and circles from the screen. Deferred deletes are flushed
 * before a test checks that circles are gone.
 */
#include <QAbstractEventDispatcher>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "drawing/path_geometry.h"
#include "platform/time_text.h"
#include "tests/ui/window_fixture.h"
#include "ui/texts.h"

namespace ui {
namespace {

using testing::WindowTest;

using testing::kBlack, testing::kLime, testing::kSkyBlue;

TEST_F(WindowTest, WindowGeometryCaptionAndTooltip) {
  EXPECT_EQ(form->windowTitle(), "Ребровик");
  EXPECT_EQ(form->size(), QSize(679, 462));
  // Equal limits leave the user nothing to resize.
  EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed size";
  EXPECT_EQ(form->pos(), QPoint(202, 131));
  EXPECT_EQ(form->toolTip(), "Окрыть");
  auto* area = form->findChild<QWidget*>("DrawingArea");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->geometry(), QRect(0, 0, 679, 462)) << "the surface covers the client area";
  auto* bar = form->findChild<QWidget*>("ToolBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 679, 34));
  // childAt returns the topmost child at a point. (126, 20) lies inside both the surface and the
  // 34-pixel bar, so the answer shows which is on top.
  EXPECT_EQ(form->childAt(126, 20), bar) << "the tool bar lies over the surface";
  // The image is held in device pixels: at a ratio of 2 it measures 1358 x 924.
  EXPECT_EQ(form->SurfaceImage().size(), QSize(679, 462) * form->devicePixelRatio());
}

TEST_F(WindowTest, TooltipsWithoutTextOfTheirOwnComeFromTheWindow) {
  AddVertex({200, 200});
  auto* bar = form->findChild<QWidget*>("ToolBar");
  const std::pair<QWidget*, QString> cases[] = {
      {Button("LoadButton"), "Окрыть"},
      {form->findChild<QLabel*>("Clock"), "Окрыть"},
      {form->findChild<QWidget*>("DrawingArea"), "Окрыть"},
      {Circle(1), "Окрыть"},
      {Button("Del"), "Удалить вешину"},
      {Button("OstTree"), "Построить остовное дерево"},
      {bar, "Окрыть"},  // a separator's gap
  };
  for (const auto& [widget, tip] : cases) {
    ASSERT_NE(widget, nullptr) << tip.toStdString();
    // Five of the cases expect the same text, so the tip of the previous one is dismissed first.
    QToolTip::hideText();
    const QPoint local(5, 5);
    QHelpEvent e(QEvent::ToolTip, local, widget->mapToGlobal(local));
    // Qt hands a tooltip event that a widget does not take to its parent, and so on up to the
    // window; that is how widgets without a tip come to show the window's.
    QApplication::sendEvent(widget, &e);
    EXPECT_EQ(QToolTip::text(), tip) << widget->objectName().toStdString();
  }
  QToolTip::hideText();
}

TEST_F(WindowTest, ToolGroupAllowsAtMostOneAndNone) {
  // The order is New, Per, Del, Put, the same in each expected vector below.
  auto down = [&] {
    return std::vector<bool>{IsDown("New"), IsDown("Per"), IsDown("Del"), IsDown("Put")};
  };
  EXPECT_EQ(down(), (std::vector<bool>{true, false, false, false})) << "New down at start";
  ClickButton("Del");
  EXPECT_EQ(down(), (std::vector<bool>{false, false, true, false}));
  ClickButton("Del");
  EXPECT_EQ(down(), (std::vector<bool>{false, false, false, false})) << "the down one rises";
  ClickButton("Put");
  ClickButton("Per");
  EXPECT_EQ(down(), (std::vector<bool>{false, true, false, false}));
  for (const char* command : {"OstTree", "Obnov", "Clear"}) {
    ClickButton(command);
    EXPECT_FALSE(IsDown(command)) << command;
    EXPECT_FALSE(Button(command)->isCheckable()) << command;
  }
  EXPECT_EQ(down(), (std::vector<bool>{false, true, false, false})) << "commands leave the tool";
}

// Counts the timer events the application delivers.
class TimerEventCounter : public QObject {
 public:
  // A filter on the application object sees the events of every object in its thread, so timers
  // inside Qt are counted too. The destructor takes the filter off again.
  TimerEventCounter() { qApp->installEventFilter(this); }
  ~TimerEventCounter() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    // The test's own watchdog does not count.
    const QObject* parent = receiver->parent();
    // A receiver without a parent counts; only children of the object named "ModalGuard" are left
    // out.
    if (e->type() == QEvent::Timer && (parent == nullptr || parent->objectName() != "ModalGuard")) {
      ++count;
    }
    // Returning false lets the event go on to its receiver; otherwise the clock being measured
    // would stop.
    return false;
  }
};

TEST_F(WindowTest, ClockStartsBlankThenFollowsTheSecondsWithoutAFastTimer) {
  {
    // A second window, read before the event loop turns again, so no tick can have reached its
    // label. The block destroys it before the fixture's own clock is watched.
    MainWindow fresh(prompts);
    auto* clock = fresh.findChild<QLabel*>("Clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->text(), "00:00:00 ") << "before the first tick";
    EXPECT_EQ(clock->frameStyle(), QFrame::Panel | QFrame::Sunken);
  }
  auto* clock = form->findChild<QLabel*>("Clock");
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock->text() != "00:00:00 "; }, testing::kDeadlineMs))
      << "waited for the clock's first tick";
  const QString shown = clock->text();
  // The starting text ends in a space and the ticked one does not, which tells them apart even at
  // midnight.
  EXPECT_FALSE(shown.endsWith(' '));
  const QString now = platform::TimeText();
  // The second may turn between reading the label and reading the time: a label of 12:00:59 is
  // still right when the time is already 12:01:00.
  EXPECT_TRUE(shown == now || shown == platform::TimeText(std::chrono::system_clock::now() -
                                                          std::chrono::seconds(1)))
      << shown.toStdString();

  // Over two seconds the clock moves on, woken about once a second: a
  // millisecond timer would wake it two thousand times.
  TimerEventCounter timers;
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock->text() != shown; }, testing::kDeadlineMs))
      << "waited for the clock to move on from " << shown.toStdString();
  const QString next = clock->text();
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock->text() != next; }, testing::kDeadlineMs))
      << "waited for the clock to move on from " << next.toStdString();
  // The upper limit leaves room for other timers in the process, yet a millisecond timer would
  // pass it within a tenth of a second. The lower one shows that the counter sees timers at all.
  EXPECT_LE(timers.count, 40);
  EXPECT_GE(timers.count, 2);
}

TEST_F(WindowTest, RepaintDrawsTreeLimeOthersBlackLabelsBlueCirclesSkyBlue) {
  // A triangle with lengths 3, 4 and 9: the tree needs two paths and takes 3 + 4, leaving out the
  // 9.
  Build({{100, 100}, {300, 100}, {300, 300}}, {{1, 2, "3"}, {2, 3, "4"}, {1, 3, "9"}});
  ClickButton("OstTree");
  EXPECT_TRUE(prompts.warnings.empty());
  EXPECT_TRUE(Marked(1, 2));
  EXPECT_TRUE(Marked(2, 3));
  EXPECT_FALSE(Marked(1, 3));

  // The three points are the middles of the paths: (200, 100) for 1-2, (300, 200) for 2-3 and
  // (200, 200) on the diagonal 1-3.
  EXPECT_EQ(SurfacePixel(200, 100), kLime) << "1-2 is in the tree";
  EXPECT_EQ(SurfacePixel(300, 200), kLime) << "2-3 is in the tree";
  EXPECT_EQ(SurfacePixel(200, 200), kBlack) << "1-3 is not";

  // The label of 1-3 is written in blue at its anchor.
  const drawing::PathPoints p = drawing::PathGeometry(285, 285, 85, 85);
  EXPECT_GT(testing::LabelWidth(form->SurfaceImage(), QPoint(int(p.lx), int(p.ly))), 0)
      << "label at " << p.lx << "," << p.ly;

  const QImage screen = Screen();
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(screen.pixelColor(CentreOf(slot)), kSkyBlue) << slot;
  }
  EXPECT_EQ(screen.pixelColor(400, 400), form->WindowColor());
  EXPECT_EQ(screen.pixelColor(200, 100), kLime) << "the screen shows the surface";

  // Only the marks go; both paths stay and are painted black.
  ClickButton("Obnov");
  EXPECT_FALSE(Net().HasTreeMarks());
  EXPECT_EQ(SurfacePixel(200, 100), kBlack);
  EXPECT_EQ(SurfacePixel(300, 200), kBlack);
}

TEST_F(WindowTest, NoTreeShowsTheWarningAndLeavesNoMark) {
  Build({{100, 100}, {300, 100}, {300, 300}}, {{1, 2, "3"}, {2, 3, "4"}});
  ClickButton("OstTree");
  ASSERT_TRUE(Marked(1, 2));
  // A length of 0 removes the path, leaving 1-2 as the only one.
  JoinWithPath(2, 3, "0");  // vertex 3 is cut off
  // No warning so far, so the one counted below comes from the second attempt.
  ASSERT_TRUE(prompts.warnings.empty());

  ClickButton("OstTree");
  ASSERT_EQ(prompts.warnings.size(), 1u);
  EXPECT_EQ(prompts.warnings[0].first, "Ошибка");
  EXPECT_EQ(prompts.warnings[0].second, "В данном графе нельзя построить остовное дерево!");
  // The mark on 1-2 from the first, successful run must go too, although that path still exists.
  EXPECT_FALSE(Net().HasTreeMarks());
  EXPECT_EQ(SurfacePixel(200, 100), kBlack);
  EXPECT_EQ(SurfacePixel(300, 200), form->WindowColor()) << "the cut path is gone";
}

TEST_F(WindowTest, ClearEmptiesEverythingButKeepsTheTool) {
  Build({{100, 100}, {100, 300}}, {{1, 2, "3"}});
  ClickButton("OstTree");
  ASSERT_TRUE(Marked(1, 2));
  // A QPointer turns null when its object is destroyed, so it can be tested after Clear where a
  // plain pointer would dangle.
  QPointer<platform::VertexCircle> first = Circle(1);
  Click(CentreOf(1));  // a path gesture under way
  ASSERT_EQ(GestureState(), PathTool::State::FirstChosen);
  ClickButton("Per");
  // Copied after the tree is marked, so the undo below has to bring back the marks as well as the
  // path.
  const model::Network before = Net();

  ClickButton("Clear");
  FlushDeletes();

  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(Net(), model::Network());
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  EXPECT_TRUE(IsDown("Per"));
  EXPECT_TRUE(VisibleCircles().empty());
  const QImage surface = form->SurfaceImage();
  // A step of 3 still meets the old path at a ratio of 1: its line covers x = 99 and 100, and 99
  // is sampled.
  for (int y = 0; y < surface.height(); y += 3) {
    for (int x = 0; x < surface.width(); x += 3) {
      ASSERT_EQ(surface.pixelColor(x, y), form->WindowColor()) << x << "," << y;
    }
  }

  // Clear leaves a solid brush of the window colour, a 2-pixel pen and blue
  // digits: undone, the tree path comes back with its label on a solid box,
  // which covers the line where it crosses the box.
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  FlushDeletes();
  ASSERT_EQ(Net(), before);
  const drawing::PathPoints p = drawing::PathGeometry(85, 85, 85, 285);
  // The corner at 85 plus 15 puts the line at x = 100; the pixel checks below rest on this, and
  // the two-pixel pen covers 99 and 100.
  ASSERT_EQ(p.x1, 100);
  EXPECT_EQ(SurfacePixel(100, 200), kLime) << "on the line";
  EXPECT_EQ(SurfacePixel(99, 200), kLime) << "the pen is two pixels wide";
  EXPECT_EQ(SurfacePixel(101, 200), form->WindowColor());
  EXPECT_EQ(SurfacePixel(98, 200), form->WindowColor());
  EXPECT_EQ(SurfacePixel(100, p.ly + 1), form->WindowColor()) << "the label's solid box";
  EXPECT_EQ(SurfacePixel(99, p.ly + 1), kLime) << "left of the box";
  EXPECT_GT(testing::LabelWidth(form->SurfaceImage(), QPoint(int(p.lx), int(p.ly))), 0)
      << "blue digits";

  // Clearing an empty window is harmless and the next vertex takes slot 1.
  ClickButton("Clear");
  ClickButton("Clear");
  FlushDeletes();
  AddVertex({50, 200});
  ASSERT_EQ(Net().VertexCount(), 1);
  ASSERT_NE(Circle(1), nullptr);
  // The circle's corner lies 15 left of and above the click: (50, 200) gives (35, 185).
  EXPECT_EQ(Circle(1)->pos(), QPoint(35, 185));
}

// An error that escapes a handler ends it and is shown with a full stop; what
// the handler did before stays done, and the program goes on.
TEST_F(WindowTest, AnErrorEscapingAHandlerIsShownWithAFullStopAndTheProgramGoesOn) {
  AddVertex({100, 100});
  AddVertex({600, 100});
  const model::Network before = Net();
  // One more than 2147483647, the largest 32-bit signed integer.
  JoinWithPath(1, 2, "2147483648");
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], "'2147483648' is not a valid integer value.");
  EXPECT_EQ(Net(), before) << "nothing was stored";
  EXPECT_EQ(form->UndoStack()->count(), 2) << "two vertices, no length";
  EXPECT_EQ(GestureState(), PathTool::State::Idle) << "the gesture ended before the conversion";
  // The line drawn before the conversion failed stays until a repaint there.
  EXPECT_EQ(SurfacePixel(550, 100), kBlack);

  JoinWithPath(1, 2, "12");
  EXPECT_EQ(Length(1, 2), 12);
  // Still the one error from before: the second attempt added none.
  EXPECT_EQ(prompts.errors.size(), 1u);
}

// Out of memory, or any other failure that is not the user's, ends the
// handler with a box; the network is untouched and the program goes on.
class FailingPrompts : public testing::RecordingPrompts {
 public:
  std::optional<QString> OpenFileName(QWidget*) override { throw std::bad_alloc(); }
  std::optional<QString> SaveFileName(QWidget*, const QString&) override {
    // Differs from bad_alloc in that its what() text is expected inside the message shown.
    throw std::length_error("basic_string::_M_create");
  }
};

class FailuresNotTheUsers : public WindowTest {
 protected:
  // failing is constructed after the WindowTest part of the object, so the base may ask for it
  // from SetUp on but not in its constructor. Errors are then recorded in failing, not in prompts.
  platform::Prompts& WindowPrompts() override { return failing; }
  FailingPrompts failing;
};

TEST_F(FailuresNotTheUsers, EndTheHandlerWithABoxAndTheProgramGoesOn) {
  AddVertex({100, 100});
  AddVertex({300, 100});
  const model::Network before = Net();
  ClickButton("LoadButton");
  ClickButton("SaveButton");
  // The order follows the clicks: Open throws bad_alloc, which gets a text of its own, then Save
  // throws length_error, whose what() is quoted and closed with a full stop.
  EXPECT_EQ(
      failing.errors,
      (std::vector<QString>{"Не хватает памяти: команда прервана.",
                            "Команда прервана из-за внутренней ошибки: basic_string::_M_create."}));
  EXPECT_EQ(Net(), before);
  // Placing a third vertex shows that the window still handles input after both failures.
  AddVertex({200, 300});
  EXPECT_EQ(Net().VertexCount(), 3);
}

}  // namespace
}  // namespace ui

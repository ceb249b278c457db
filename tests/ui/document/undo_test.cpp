// Undo and redo from the keyboard: every kind of step goes back to the network
// it was made on and forward again, circles and pixels included.
#include <QExposeEvent>
#include <filesystem>
#include <sstream>

#include "drawing/path_geometry.h"
#include "formats/network_file.h"
#include "platform/damage.h"
#include "platform/repainter.h"
#include "tests/model/network_print.h"
#include "tests/ui/window_fixture.h"
#include "ui/texts.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using testing::FileAnswer;

using testing::kBlack, testing::kSkyBlue;

// A circle as a user sees it, listed bottom to top.
struct CircleView {
  int slot;
  QString name;
  QPoint pos;
  QColor fill;
  friend bool operator==(const CircleView&, const CircleView&) = default;
  friend void PrintTo(const CircleView& c, std::ostream* os) {
    *os << c.name.toStdString() << "@" << c.pos.x() << "," << c.pos.y()
        << (c.fill == kSkyBlue ? "" : " not sky blue");
  }
};

// How many pixels differ and where the first is, instead of the images' bytes.
std::string Differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "the sizes differ";
  int count = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      if (count++ == 0) first = {x, y};
    }
  }
  std::ostringstream os;
  os << count << " pixels differ";
  if (count > 0) os << ", the first at " << first.x() << "," << first.y();
  return os.str();
}

class UndoTest : public testing::FileWindowTest {
 protected:
  QUndoStack* Stack() { return form->UndoStack(); }
  QString ActionText(const char* name) {
    auto* a = form->findChild<QAction*>(name);
    return a != nullptr ? a->text() : QStringLiteral("no action %1").arg(name);
  }

  void Undo() {
    KeyClick(Qt::Key_Z, Qt::ControlModifier);
    FlushDeletes();
  }
  void Redo(QKeyCombination keys) {
    KeyClick(keys.key(), keys.keyboardModifiers());
    FlushDeletes();
  }

  // Four vertices, the fourth lying over the first, and four paths.
  void BuildNetwork(bool tree) {
    Build({{100, 100}, {400, 100}, {250, 300}, {120, 110}},
          {{1, 2, "7"}, {2, 3, "5"}, {1, 3, "9"}, {3, 4, "4"}});
    if (tree) ClickButton("OstTree");
    FlushDeletes();
    ASSERT_EQ(Net().VertexCount(), 4);
    ASSERT_EQ(Net().HasTreeMarks(), tree);
  }

  void Drag(QPoint from, QPoint to) {
    Move(from);
    Press(from);
    Move(to);
    Release(to);
    FlushDeletes();
  }

  QString WriteFile(const char* name, const std::string& text) {
    Write(Path(name), text);
    return Path(name);
  }

  std::vector<CircleView> Circles() const {
    std::vector<CircleView> shown;
    for (const platform::VertexCircle* c : VisibleCircles()) {
      shown.push_back({c->Slot(), c->objectName(), c->pos(), c->Fill()});
    }
    return shown;
  }

  // The drawing area against what it shows once the platform has uncovered
  // all of it. The canvas's brush carries history (Clear leaves a solid one,
  // a typed label a clear one), so a second window could differ for honest
  // reasons; a whole-area expose paints every pixel again from the network
  // with this window's own settings, so anything an undo or redo left behind
  // or repainted only in part shows as a difference.
  void ExpectPaintedAsAWhole(const std::string& when) {
    const QImage shown = form->SurfaceImage().copy();
    QExposeEvent e(QRegion(0, 0, MainWindow::kClientWidth, MainWindow::kClientHeight));
    QCoreApplication::sendEvent(Win(), &e);
    QCoreApplication::processEvents();
    const QImage whole = form->SurfaceImage();
    EXPECT_TRUE(shown == whole) << when << ": " << Differences(shown, whole);
  }
};

enum class Step {
  Place,
  Move,
  Delete,
  NewLength,
  ReplacedLength,
  RemovedLength,
  BuildTree,
  ClearTree,
  Clear,
  Load
};

struct StepCase {
  const char* name;
  Step step;
  bool treeFirst;       // the tree is shown before the step
  const QString* text;  // the step's name in the undo and redo commands
  bool changesSurface;  // not only the circles change

  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class EveryStep : public UndoTest, public ::testing::WithParamInterface<StepCase> {
 protected:
  void Do(Step step) {
    switch (step) {
      case Step::Place:
        AddVertex({550, 250});
        break;
      case Step::Move:
        ClickButton("Per");
        Drag(CentreOf(3), {330, 410});
        break;
      case Step::Delete:  // the fourth moves down into slot 1 with its path
        ClickButton("Del");
        Click(CentreOf(1));
        FlushDeletes();
        ASSERT_EQ(Net().PositionOf(1), (model::Position{105, 95}));
        ASSERT_EQ(Length(1, 3), 4);
        break;
      case Step::NewLength:
        JoinWithPath(2, 4, "6");
        break;
      case Step::ReplacedLength:
        JoinWithPath(2, 1, "12");
        break;
      case Step::RemovedLength:
        JoinWithPath(2, 3, "0");
        break;
      case Step::BuildTree:
        ClickButton("OstTree");
        break;
      case Step::ClearTree:
        ClickButton("Obnov");
        break;
      case Step::Clear:
        ClickButton("Clear");
        FlushDeletes();
        break;
      case Step::Load: {
        const QString path =
            WriteFile("other.rbv", "1 50 60\r\n2 300 200 1 5\r\n3 500 400 2 8\r\n");
        LoadThroughOpen(path);
        fs::remove(path.toStdString());  // redo must not need the file
        break;
      }
    }
  }
};

TEST_P(EveryStep, IsUndoneAndRedoneFromTheKeyboard) {
  const StepCase& c = GetParam();
  BuildNetwork(c.treeFirst);
  const model::Network before = Net();
  const std::vector<CircleView> circlesBefore = Circles();
  const QImage surfaceBefore = form->SurfaceImage().copy();
  const QString undoBefore = ActionText("UndoAction");
  const int steps = Stack()->count();

  Do(c.step);
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  ASSERT_TRUE(prompts.warnings.empty());
  ASSERT_FALSE(Net() == before) << "the step changed the network";
  ASSERT_EQ(Stack()->count(), steps + 1) << "one step";
  const model::Network after = Net();
  const std::vector<CircleView> circlesAfter = Circles();
  const QImage surfaceAfter = form->SurfaceImage().copy();
  EXPECT_EQ(ActionText("UndoAction"), texts::kUndo + ' ' + *c.text);
  if (c.changesSurface) {
    EXPECT_FALSE(surfaceAfter == surfaceBefore) << "the step shows on the drawing area";
  }

  const QKeyCombination redoKeys[] = {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y};
  for (const QKeyCombination keys : redoKeys) {
    SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
    Undo();
    EXPECT_EQ(Net(), before);
    EXPECT_EQ(Circles(), circlesBefore) << "the same slots, places and stacking order";
    EXPECT_EQ(ActionText("UndoAction"), undoBefore);
    EXPECT_EQ(ActionText("RedoAction"), texts::kRedo + ' ' + *c.text);
    EXPECT_EQ(Stack()->count(), steps + 1) << "the step waits to be redone";
    ExpectPaintedAsAWhole("undone");
    if (c.changesSurface) {
      EXPECT_FALSE(form->SurfaceImage() == surfaceAfter) << "the undo shows on the drawing area";
    }

    Redo(keys);
    EXPECT_EQ(Net(), after);
    EXPECT_EQ(Circles(), circlesAfter);
    EXPECT_EQ(ActionText("UndoAction"), texts::kUndo + ' ' + *c.text);
    EXPECT_EQ(ActionText("RedoAction"), texts::kRedo);
    ExpectPaintedAsAWhole("redone");
  }
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryStep,
    ::testing::Values(
        StepCase{"placed", Step::Place, false, &texts::kStepPlace, false},
        StepCase{"moved", Step::Move, false, &texts::kStepMove, true},
        StepCase{"deleted", Step::Delete, true, &texts::kStepDelete, true},
        StepCase{"new_length", Step::NewLength, false, &texts::kStepLength, true},
        StepCase{"replaced_length", Step::ReplacedLength, false, &texts::kStepLength, true},
        StepCase{"length_removed_by_0", Step::RemovedLength, true, &texts::kStepLength, true},
        StepCase{"tree_built", Step::BuildTree, false, &texts::kStepTree, true},
        StepCase{"tree_cleared", Step::ClearTree, true, &texts::kStepUncolour, true},
        StepCase{"clear", Step::Clear, true, &texts::kStepClear, true},
        StepCase{"load", Step::Load, true, &texts::kStepLoad, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What changes nothing is no step: the history stays as it was.
class NoOps;

struct NoOpCase {
  const char* name;
  void (*act)(NoOps&);
  bool error;  // an error box tells why
  bool warning;

  friend void PrintTo(const NoOpCase& c, std::ostream* os) { *os << c.name; }
};

class NoOps : public UndoTest, public ::testing::WithParamInterface<NoOpCase> {
 public:
  // For the table's functions.
  using UndoTest::CentreOf;
  using UndoTest::Click;
  using UndoTest::ClickButton;
  using UndoTest::Dialog;
  using UndoTest::Drag;
  using UndoTest::GestureState;
  using UndoTest::IsDown;
  using UndoTest::JoinWithPath;
  using UndoTest::LoadThroughOpen;
  using UndoTest::WhenLengthDialogShows;
  using UndoTest::WriteFile;
};

TEST_P(NoOps, AddNoStep) {
  const NoOpCase& c = GetParam();
  BuildNetwork(true);
  const model::Network before = Net();
  const int steps = Stack()->count();
  const QString undoText = Stack()->undoText();

  c.act(*this);
  FlushDeletes();

  EXPECT_EQ(Net(), before);
  EXPECT_EQ(Stack()->count(), steps);
  EXPECT_EQ(Stack()->index(), steps);
  EXPECT_EQ(Stack()->undoText(), undoText);
  EXPECT_EQ(prompts.errors.size(), c.error ? 1u : 0u);
  EXPECT_EQ(prompts.warnings.size(), c.warning ? 1u : 0u);
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  // And the step before it is the one undone.
  Undo();
  EXPECT_EQ(Stack()->index(), steps - 1);
  EXPECT_FALSE(Net().HasTreeMarks()) << "the tree was the last step";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoOps,
    ::testing::Values(
        NoOpCase{"cancelled_path",
                 [](NoOps& t) {
                   ASSERT_TRUE(t.IsDown("Put"));
                   t.Click(t.CentreOf(2));
                   ASSERT_EQ(t.GestureState(), PathTool::State::FirstChosen);
                   t.Click(t.CentreOf(2));
                 },
                 false, false},
        NoOpCase{"failed_conversion", [](NoOps& t) { t.JoinWithPath(1, 2, "2147483648"); }, true,
                 false},
        NoOpCase{"same_length_again", [](NoOps& t) { t.JoinWithPath(1, 2, "7"); }, false, false},
        NoOpCase{"length_dialog_closed",
                 [](NoOps& t) {
                   t.WhenLengthDialogShows([&t] { t.Dialog()->close(); });
                   ASSERT_TRUE(t.IsDown("Put"));
                   t.Click(t.CentreOf(2));
                   t.Click(t.CentreOf(4));
                 },
                 false, false},
        NoOpCase{"drop_where_it_started",
                 [](NoOps& t) {
                   t.ClickButton("Per");
                   t.Drag(t.CentreOf(3), t.CentreOf(3));
                 },
                 false, false},
        NoOpCase{"tree_built_again", [](NoOps& t) { t.ClickButton("OstTree"); }, false, false},
        NoOpCase{"failed_load",
                 [](NoOps& t) { t.LoadThroughOpen(t.WriteFile("bad.rbv", "1 5 5\r\n2 x 9\r\n")); },
                 true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, TheRefusedHundredthVertexIsNoStep) {
  std::string lines;
  for (int i = 1; i <= model::kMaxSlots; ++i) {
    lines += std::to_string(i) + " " + std::to_string(20 + (i % 11) * 60) + " " +
             std::to_string(50 + (i / 11) * 44) + "\r\n";
  }
  LoadThroughOpen(WriteFile("full.rbv", lines));
  ASSERT_EQ(Net().VertexCount(), model::kMaxSlots);
  ASSERT_EQ(Stack()->count(), 1);
  const model::Network full = Net();
  AddVertex({650, 450});
  ASSERT_EQ(prompts.warnings.size(), 1u);
  EXPECT_EQ(Net(), full);
  EXPECT_EQ(Stack()->count(), 1);
  EXPECT_EQ(Stack()->undoText(), texts::kStepLoad);
  Undo();
  EXPECT_EQ(Net().VertexCount(), 0) << "the load is what is undone";
  EXPECT_TRUE(VisibleCircles().empty());
}

// A length that changes and leaves the path keeps its line: the undo and the
// redo repaint the labels' tiles, not the line's, and every pixel is as a
// whole repaint has it, the tree's colour included.
TEST_F(UndoTest, AReplacedLengthsUndoAndRedoRepaintItsLabelsOnly) {
  BuildNetwork(true);
  JoinWithPath(2, 1, "12");
  ASSERT_EQ(Length(1, 2), 12);
  // The first repaint also wipes the line as the tool drew it.
  Undo();
  Redo(Qt::CTRL | Qt::Key_Y);
  form->SurfaceImage();
  auto* repainter = form->findChild<platform::Repainter*>();
  std::vector<drawing::Canvas::Box> painted;
  const QObject scope;
  QObject::connect(repainter, &platform::Repainter::paintPass, &scope,
                   [&](platform::SurfaceCanvas& canvas) { painted.push_back(canvas.Reachable()); });
  const drawing::PathPoints line = drawing::PathGeometry(100, 100, 400, 100);
  for (const bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "undone" : "redone");
    painted.clear();
    if (undo) {
      Undo();
    } else {
      Redo(Qt::CTRL | Qt::Key_Y);
    }
    ASSERT_EQ(Length(1, 2), undo ? 7 : 12);
    form->SurfaceImage();  // the repaint waits for the platform's frame, or for this
    ASSERT_EQ(painted.size(), 1u);
    const drawing::Canvas::Box& box = painted.front();
    EXPECT_LE(box.left, line.lx);
    EXPECT_GE(box.right, line.lx + 12);
    EXPECT_GT(box.left, line.x1 + 40) << "the line's start was repainted";
    EXPECT_LT(box.right, line.x2 - 40) << "the line's end was repainted";
    // The tiles the labels' ink reaches, not a line's height round them.
    EXPECT_LE(box.right - box.left + 1, 3 * platform::TileMask::kTile);
    EXPECT_LE(box.bottom - box.top + 1, 2 * platform::TileMask::kTile);
    ExpectPaintedAsAWhole(undo ? "undone" : "redone");
  }
}

// An undo in the middle of a path gesture ends it as a second press on the
// first circle would: the band goes, the pen draws plainly again, and the next
// press starts a new gesture.
TEST_F(UndoTest, AnUndoDuringAPathGestureEndsItFirst) {
  BuildNetwork(false);
  const model::Network last = Net();
  JoinWithPath(2, 4, "6");
  ASSERT_EQ(Length(2, 4), 6);
  const QImage clean = form->SurfaceImage().copy();
  Click(CentreOf(1));
  Move({560, 420});  // the band crosses no path or label
  ASSERT_EQ(GestureState(), PathTool::State::FirstChosen);
  const QPoint onBand = (CentreOf(1) + QPoint(560, 420)) / 2;
  ASSERT_NE(form->SurfaceImage().pixelColor(onBand), clean.pixelColor(onBand)) << "the band shows";

  Undo();
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  EXPECT_EQ(Net(), last);
  ExpectPaintedAsAWhole("undone during the gesture");
  const QImage undone = form->SurfaceImage().copy();
  EXPECT_EQ(undone.pixelColor(onBand), form->WindowColor()) << "no band";
  EXPECT_EQ(undone.pixelColor((CentreOf(1) + CentreOf(2)) / 2), kBlack)
      << "the paths are drawn in copy mode, not inverted";
  Move({500, 300});
  EXPECT_TRUE(form->SurfaceImage() == undone) << "no band follows the pointer";

  // The next press is a first one again; a second press on it calls it off.
  Click(CentreOf(3));
  EXPECT_EQ(GestureState(), PathTool::State::FirstChosen);
  Click(CentreOf(3));
  EXPECT_EQ(GestureState(), PathTool::State::Idle);
  EXPECT_TRUE(form->SurfaceImage() == undone) << Differences(form->SurfaceImage(), undone);
  EXPECT_EQ(prompts.lengthsAsked, 5) << "no length was asked for after the undo";

  KeyClick(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Length(2, 4), 6) << "the undone step can still be redone";
}

// An undo while a circle is being dragged drops the drag first, even when the
// undone step is the placing of the circle being dragged; the release that
// follows moves nothing and leaves the redo in place.
TEST_F(UndoTest, AnUndoDuringADragEndsItFirst) {
  BuildNetwork(false);
  const model::Network last = Net();
  AddVertex({550, 250});
  const model::Network placed = Net();
  ClickButton("Per");
  const QPoint from = CentreOf(5);
  Move(from);
  Press(from);
  Move({450, 400});
  ASSERT_NE(Ghost(), nullptr);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);

  Undo();
  EXPECT_EQ(Net(), last);
  EXPECT_EQ(Ghost(), nullptr) << "the ghost goes";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(VisibleCircles().size(), 4u);
  for (const CircleView& c : Circles()) EXPECT_EQ(c.fill, kSkyBlue) << c.name.toStdString();
  ExpectPaintedAsAWhole("undone during the drag");

  Move({420, 380});
  Release({420, 380});
  FlushDeletes();
  EXPECT_EQ(Net(), last) << "the release drops nothing";
  EXPECT_TRUE(Stack()->canRedo()) << "and pushes no step over the redo";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  KeyClick(Qt::Key_Y, Qt::ControlModifier);
  FlushDeletes();
  EXPECT_EQ(Net(), placed);
  ASSERT_NE(Circle(5), nullptr);
  EXPECT_EQ(Circle(5)->pos(), from - QPoint(15, 15));
  EXPECT_EQ(Circle(5)->Fill(), kSkyBlue);
}

// The history keeps well over a hundred steps, each undone in turn to the
// network it was made on, and it is bounded.
TEST_F(UndoTest, KeepsMoreThanAHundredSteps) {
  ASSERT_GT(Stack()->undoLimit(), 0) << "the history is bounded";
  ASSERT_GE(Stack()->undoLimit(), 100);
  AddVertex({100, 100});
  AddVertex({400, 300});
  JoinWithPath(1, 2, "5");
  ClickButton("Per");
  std::vector<model::Network> made{Net()};
  constexpr int kMoves = 120;
  for (int i = 0; i < kMoves; ++i) {
    const QPoint from = CentreOf(1 + i % 2);
    Drag(from, from + QPoint(1 + i % 3, 2));
    made.push_back(Net());
    ASSERT_FALSE(made.back() == made[made.size() - 2]) << "move " << i;
  }
  const int steps = Stack()->count();
  ASSERT_EQ(steps, 3 + kMoves);
  for (int i = kMoves; i > 0; --i) {
    Undo();
    ASSERT_EQ(Net(), made[i - 1]) << "undo " << kMoves - i + 1;
  }
  ExpectPaintedAsAWhole("after the undos");
  EXPECT_EQ(Stack()->index(), 3);
  for (int i = 1; i <= kMoves; ++i) Redo(Qt::CTRL | Qt::Key_Y);
  EXPECT_EQ(Net(), made.back());
}

}  // namespace
}  // namespace ui

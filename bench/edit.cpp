// Edits on the 99-vertex complete network (4,851 labelled paths) against the
// same edits on a network of two vertices, side by side in one run on the
// offscreen platform, each timed from its first event to the last frame on
// the window: a drop after a drag, a new length whose dialog closes over the
// window, a path taken away by a 0 typed for it, and the undo and the redo
// of each. The ratio is what the size of the network costs an edit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "bench/qt_main.h"
#include "formats/network_file.h"
#include "model/network.h"
#include "platform/repainter.h"
#include "tests/model/networks.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/window/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// A length as typed, and a dialog of the length dialog's place closing over
// the window as the real one does, without a person to type.
class BenchPrompts : public ui::WindowPrompts {
 public:
  std::optional<QString> PathLength(QWidget* owner) override {
    if (!dialog_) {
      dialog_ = new QDialog(owner);
      dialog_->setGeometry(397, 322, 267, 91);
    }
    dialog_->show();
    dialog_->hide();
    if (removing) return QStringLiteral("0");
    return QString::number(7 + (++asked_ % 2));
  }

  bool removing = false;  // 0 typed, which takes the path away

 private:
  QPointer<QDialog> dialog_;  // the window's child, gone with it
  int asked_ = 0;
};

model::Network Two() { return model::testing::Built({{200, 150}, {450, 300}}, {{1, 2, 12}}); }

// A window with the network loaded, the tree built and shown.
struct Window {
  Window(const model::Network& network, bool everything) : everything(everything) {
    const QString file = dir.filePath("net.rbv");
    std::ofstream(file.toStdString(), std::ios::binary) << formats::FormatNetwork(network);
    window = std::make_unique<ui::MainWindow>(prompts);
    bench::BeforeTheApplicationEnds([this] { window.reset(); });
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) std::abort();
    window->OpenAtStart(file);
    // The file is read off the window's thread; the benchmark starts once it is in.
    if (!bench::Until([this] { return !window->ReadingFile(); })) std::abort();
    home = Centre(1);
    // The first length typed leaves the labels' brush clear, as it stays for
    // the rest of a session; the tree's repaint is then in that state.
    NewPathOf(1, 2);
    Flush();
    Click(QPoint(154, 16));  // the tree
    Flush();
    auto* repainter = window->findChild<platform::Repainter*>();
    repainter->SetSavesRepaints(!everything);
    QObject::connect(repainter, &platform::Repainter::paintPass, window.get(),
                     [this](platform::SurfaceCanvas& canvas) {
                       painted += canvas.ReachableArea();
                       const QSize size = canvas.Size();
                       surface = std::int64_t{size.width()} * size.height();
                     });
  }
  QWindow* Handle() { return window->windowHandle(); }
  QPoint Centre(int slot) {
    const model::Position p = window->Network().PositionOf(static_cast<model::Slot>(slot));
    return {p.left + 15, p.top + 15};
  }
  // A tool chosen, unless its button is down already: a second click
  // would raise it.
  void Choose(const char* tool) {
    if (!window->findChild<QToolButton*>(tool)->isChecked()) {
      QTest::mouseClick(window->findChild<QToolButton*>(tool), Qt::LeftButton);
    }
  }
  void NewPathOf(int a, int b) {
    Choose("Put");
    Click(Centre(a));
    Click(Centre(b));
  }
  void Click(QPoint p) {
    QTest::mouseMove(Handle(), p);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, p);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(window.get(), key, modifiers);
  }
  // Keys reach the active window only.
  void Activate() {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) std::abort();
  }
  // Until the surface holds the last picture and the events it made are
  // handled; the platform shows it on its next frame, which waits for its
  // own timer.
  void Flush() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    window->SurfaceImage();
    QCoreApplication::processEvents();
  }

  bool everything;                        // repaints the whole area for every change, as before
  std::int64_t painted = 0, surface = 1;  // logical pixels painted, and the surface's
  QTemporaryDir dir;
  BenchPrompts prompts;
  std::unique_ptr<ui::MainWindow> window;
  QPoint home;  // vertex 1's centre as the file has it
};

void Drop(Window& w, int);

// One edit, on both windows; the complete network's time is the
// benchmark's, the ratio to the two-vertex network's a counter. With
// state.range(0) the windows repaint the whole area for every change, as
// they did before a change repainted only what it touched.
template <class Edit>
void SideBySide(benchmark::State& state, Edit edit) {
  static Window completeRegions(model::testing::CompleteNetwork(11, false), false),
      twoRegions(Two(), false);
  static Window completeWhole(model::testing::CompleteNetwork(11, false), true),
      twoWhole(Two(), true);
  Window& complete = state.range(0) ? completeWhole : completeRegions;
  Window& two = state.range(0) ? twoWhole : twoRegions;
  double big = 0, small = 0;
  int round = 0;
  // Every edit starts from vertex 1 where the file put it and path 1-2 in
  // place, whatever a run before left of them: taken away, the two-vertex
  // drop would repaint no path at all.
  for (Window* w : {&complete, &two}) {
    if (w->Centre(1) != w->home) {
      Drop(*w, 0);
      w->Flush();
    }
    if (w->window->Network().Length(1, 2) == 0) {
      w->NewPathOf(1, 2);
      w->Flush();
    }
  }
  complete.painted = 0;
  auto timed = [&](Window& w) {
    w.Activate();
    w.Flush();
    const auto t0 = Clock::now();
    edit(w, round);
    w.Flush();
    return std::chrono::duration<double>(Clock::now() - t0).count();
  };
  for (auto _ : state) {
    const double b = timed(complete);
    small += timed(two);
    big += b;
    ++round;
    state.SetIterationTime(b);
  }
  state.counters["two_vertices_ms"] = 1000 * small / round;
  state.counters["ratio"] = big / small;
  // The share of the area the complete network's repaints painted, an edit's
  // damage or the whole.
  state.counters["painted_share"] =
      static_cast<double>(complete.painted) / static_cast<double>(complete.surface) / round;
}

// Vertex 1 dragged a few pixels and dropped, back and forth: away from
// where the file put it, or back there, so that a run of either length
// leaves it for the next where it may have found it.
void Drop(Window& w, int) {
  w.Choose("Per");
  const QPoint from = w.Centre(1), to = from == w.home ? from + QPoint(6, 3) : w.home;
  QTest::mouseMove(w.Handle(), from);
  QTest::mousePress(w.Handle(), Qt::LeftButton, {}, from);
  QTest::mouseMove(w.Handle(), to);
  QTest::mouseRelease(w.Handle(), Qt::LeftButton, {}, to);
}

void NewPath(Window& w, int) { w.NewPathOf(1, 2); }

// Path 1-2 taken away by a 0 typed for it: its undo and redo bring the whole
// line back and take it away again, where a new length changes its label only.
void RemovedPath(Window& w, int) {
  w.prompts.removing = true;
  w.NewPathOf(1, 2);
  w.prompts.removing = false;
}

void Sides(benchmark::internal::Benchmark* b) {
  b->ArgName("whole")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

// The step made once, then undone and redone in turn.
template <void (*Step)(Window&, int)>
void UndoRedo(Window& w, int round) {
  if (round == 0) {
    Step(w, 0);
    w.Flush();
  }
  w.Key(round % 2 ? Qt::Key_Y : Qt::Key_Z);
}

void BM_Drop(benchmark::State& state) { SideBySide(state, Drop); }
void BM_UndoRedoDrop(benchmark::State& state) { SideBySide(state, UndoRedo<Drop>); }
void BM_NewPath(benchmark::State& state) { SideBySide(state, NewPath); }
void BM_UndoRedoPath(benchmark::State& state) { SideBySide(state, UndoRedo<NewPath>); }
void BM_UndoRedoRemoval(benchmark::State& state) { SideBySide(state, UndoRedo<RemovedPath>); }

BENCHMARK(BM_Drop)->Apply(Sides);
BENCHMARK(BM_UndoRedoDrop)->Apply(Sides);
BENCHMARK(BM_NewPath)->Apply(Sides);
BENCHMARK(BM_UndoRedoPath)->Apply(Sides);
BENCHMARK(BM_UndoRedoRemoval)->Apply(Sides);

}  // namespace

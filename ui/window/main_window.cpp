/*
 * Builds the main window and wires its parts together: the canvas and its repainter, the document,
 * the circles, the tools, the commands and the file service. Pointer events go to the tool chosen
 * on the bar, while buttons and keys run commands or file work; both pass through Guarded. Changes
 * to the document come back as signals that sync the circles and ask for repaints, which
 * PaintNetwork draws on this thread or in bands. The number setting touches stored settings only
 * once KeepViewSettings has named them.
 */
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QSettings>

#include "drawing/paint.h"
#include "drawing/step_paint.h"
#include "platform/fonts.h"
#include "platform/window_placement.h"
#include "ui/document/change_repaint.h"
#include "ui/texts.h"

namespace ui {

// A QApplication must already exist, since the canvas takes its pixel ratio from qApp. The order
// of construction below matters: each part is handed pointers or references to parts made before
// it, so moving one up would pass a pointer not yet set.
MainWindow::MainWindow(platform::Prompts& prompts)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      prompts_(prompts),
      canvas_({kClientWidth, kClientHeight}, qApp->devicePixelRatio()) {
  setObjectName("MainWindow");
  setWindowTitle(texts::kAppTitle);
  setFixedSize(kClientWidth, kClientHeight);
  platform::KeepOnScreen(this, {202, 131});
  setFont(platform::SansFont(11));
  setToolTip(texts::kWindowTooltip);
  setAutoFillBackground(true);
  setAcceptDrops(true);

  canvas_.SetFont(font());
  surface_ = new platform::SurfaceWidget(this, canvas_);
  surface_->setObjectName("DrawingArea");
  surface_->setAccessibleName(texts::kDrawingAreaName);
  surface_->setGeometry(0, 0, kClientWidth, kClientHeight);
  repainter_ = new platform::Repainter(this, surface_, canvas_);
  // Gives the canvas its background before anything is drawn on it.
  canvas_.Fill(WindowColor());
  edge_ = std::make_unique<ErrorEdge>(this, prompts_, *repainter_);

  document_ = new NetworkDocument(this);
  views_ = new VertexViews(surface_, document_->Network());
  tools_ = new ToolTable(this, *document_, *views_, canvas_, prompts_);
  toolBar_ = new ToolBar(this, *tools_);
  // The bar lies over the top strip of the surface, which also starts at 0, 0; made later, it is
  // stacked above it.
  toolBar_->setGeometry(0, 0, kClientWidth, ToolBar::kHeight);
  steps_ = new TreeStepView(this, document_->Network(), *views_, canvas_, *repainter_);
  commands_ = new Commands(this, *document_, canvas_, *repainter_, *tools_, *steps_, prompts_);
  files_ = new FileService(this, surface_, *repainter_, *document_, prompts_, *edge_);

  // Only the network decides what a repaint brings back: its marks, or the
  // step of the tree's growth the report shows.
  connect(repainter_, &platform::Repainter::paintPass, this,
          [this](platform::SurfaceCanvas& canvas) { PaintNetwork(canvas); });
  // The bands wake while the change that asked for the pass is still being
  // worked out, not when it starts.
  connect(repainter_, &platform::Repainter::passExpected, this, [this](qint64 area) {
    // The painter exists only after a first banded pass, so until then there is nothing to wake.
    // The test is the one PaintNetwork makes, so small passes leave the bands asleep.
    if (bands_ && Banded(area, canvas_.Size())) bands_->Expect();
  });
  // Qt calls slots in the order they were connected, so the circles match the network before any
  // slot connected later to this signal runs. Changes that touch no vertex skip the sync.
  connect(document_, &NetworkDocument::changed, views_, [this](const NetworkChange& change) {
    if (change.TouchesVertices()) views_->Sync();
  });
  new ChangeRepaint(*document_, *repainter_, canvas_);
  connect(tools_, &ToolTable::repaintRequested, repainter_, &platform::Repainter::Refresh);
  connect(document_, &NetworkDocument::refreshRequested, repainter_, &platform::Repainter::Refresh);
  // The file service only announces a network it has read; Load puts it in place, so a load ends
  // gestures and repaints just as Clear does.
  connect(files_, &FileService::networkRead, commands_, &Commands::Load);
  connect(commands_, &Commands::stepPictureRequested, this,
          [this] { Guarded([this] { files_->ExportPicture(steps_->Shown()); }); });

  connect(toolBar_, &ToolBar::treeRequested, this,
          [this] { Guarded([this] { commands_->BuildTree(); }); });
  connect(toolBar_, &ToolBar::refreshRequested, this,
          [this] { Guarded([this] { commands_->Refresh(); }); });
  connect(toolBar_, &ToolBar::saveRequested, this, [this] { Guarded([this] { files_->Save(); }); });
  connect(toolBar_, &ToolBar::openRequested, this, [this] { Guarded([this] { files_->Open(); }); });
  connect(toolBar_, &ToolBar::clearRequested, this,
          [this] { Guarded([this] { commands_->Clear(); }); });

  // Events of the drawing area and its circles go to the current tool.
  auto route = [this](auto event) {
    Guarded([&] {
      // The tool is looked up at each event, so a newly pressed button counts from the next event
      // on. With no current tool the event is dropped.
      if (Tool* tool = toolBar_->CurrentTool()) event(*tool);
    });
  };
  // Each connection keeps its own copy of route, a local of this constructor that is gone by the
  // time events arrive.
  connect(surface_, &platform::SurfaceWidget::clicked, this,
          [route] { route([](Tool& t) { t.AreaClicked(); }); });
  connect(surface_, &platform::SurfaceWidget::pointerMoved, this,
          [route](QPoint pos) { route([pos](Tool& t) { t.PointerMoved(pos); }); });
  connect(views_, &VertexViews::pressed, this,
          [route](platform::VertexCircle* c, Qt::MouseButton b, QPoint pos) {
            route([=](Tool& t) { t.CirclePressed(c, b, pos); });
          });
  connect(views_, &VertexViews::moved, this, [route](platform::VertexCircle* c, QPoint pos) {
    route([=](Tool& t) { t.CircleMoved(c, pos); });
  });
  connect(views_, &VertexViews::released, this,
          [route](platform::VertexCircle* c, Qt::MouseButton b, QPoint pos) {
            route([=](Tool& t) { t.CircleReleased(c, b, pos); });
          });
  connect(surface_, &platform::SurfaceWidget::rightPressed, this, &MainWindow::ShowContextMenu);

  // Qt's own undo and redo actions name the step and follow the stack; they
  // run through the edge as every command does, the tools' gestures ended first.
  QUndoStack* stack = document_->UndoStack();
  undoAction_ = stack->createUndoAction(this, texts::kUndo);
  redoAction_ = stack->createRedoAction(this, texts::kRedo);
  // The stack connected these actions to itself when it made them. Left connected, one key press
  // would undo twice: once directly and once through Commands.
  disconnect(undoAction_, &QAction::triggered, stack, &QUndoStack::undo);
  disconnect(redoAction_, &QAction::triggered, stack, &QUndoStack::redo);
  Command(undoAction_, "UndoAction", {QKeySequence::Undo}, [this] { commands_->Undo(); });
  Command(redoAction_, "RedoAction",
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
          [this] { commands_->Redo(); });
  openAction_ =
      Command(texts::kOpenMenu, "OpenAction", {QKeySequence::Open}, [this] { files_->Open(); });
  importAction_ =
      Command(texts::kImportMenu, "ImportAction", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
              [this] { files_->Import(); });
  // An action with no text is reached by its keys alone; it is not put in the context menu.
  Command(QString(), "SaveAction", {QKeySequence::Save}, [this] { files_->Save(); });
  exportAction_ = Command(texts::kExportMenu, "ExportAction", {QKeySequence(Qt::CTRL | Qt::Key_E)},
                          [this] { files_->ExportPicture(); });
  exportNetworkAction_ = Command(texts::kExportNetworkMenu, "ExportNetworkAction",
                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
                                 [this] { files_->ExportNetwork(); });
  treeReportAction_ =
      Command(texts::kTreeReportMenu, "TreeReportAction", {QKeySequence(Qt::CTRL | Qt::Key_I)},
              [this] { commands_->ShowTreeReport(); });
  for (const ToolBar::ButtonKey& k : ToolBar::Keys()) {
    // The button is copied out of the loop's reference, as the handler runs long after the loop
    // has ended.
    Command(QString(), k.action, {k.key}, [this, button = k.button] { toolBar_->Press(button); });
  }
  // Qt flips a checkable action before it emits triggered, so isChecked already gives the new
  // state. The handler reads the member when it runs, by which time it is set.
  numbersAction_ = Command(texts::kNumbersMenu, "NumbersAction",
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
                           [this] { ShowNumbers(numbersAction_->isChecked()); });
  numbersAction_->setCheckable(true);
  networkTableAction_ =
      Command(texts::kNetworkTableMenu, "NetworkTableAction", {QKeySequence(Qt::CTRL | Qt::Key_T)},
              [this] { ShowNetworkTable(); });
  // Closes as the caption's close button does, asking nothing; Ctrl+Q also
  // where the platform names no quit key (the offscreen one).
  QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
  // The platform's list may be empty or already hold Ctrl+Q; the check keeps the key from being
  // listed twice.
  if (!quitKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q))) quitKeys.append(Qt::CTRL | Qt::Key_Q);
  Command(QString(), "QuitAction", quitKeys, [this] { close(); });

  // Leaves the pen and font colour as they are after a Clear, so a new window and a cleared one
  // draw alike.
  commands_->ResetCanvasSettings();
}

template <class Run>
QAction* MainWindow::Command(const QString& text, const char* name, QList<QKeySequence> keys,
                             Run run) {
  return Command(new QAction(text, this), name, std::move(keys), run);
}

template <class Run>
QAction* MainWindow::Command(QAction* action, const char* name, QList<QKeySequence> keys, Run run) {
  // The object name is a fixed identifier, separate from the text shown, which may be empty.
  action->setObjectName(name);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  // Qt fires a shortcut only for an action that has been added to a widget, so without this the
  // keys would do nothing outside an open menu.
  addAction(action);
  connect(action, &QAction::triggered, this, [this, run] {
    Guarded([&] {
      // A command by key opens its dialogs while the button that started a
      // drag may still be held: the release would never reach the circle.
      tools_->EndHeldGestures();
      run();
    });
  });
  return action;
}

void MainWindow::ShowNetworkTable() {
  // The table is made at its first use and kept. It is placed beside the window only then, so
  // later calls leave it where the user moved it.
  if (!networkTable_) {
    networkTable_ = new NetworkTable(this, *document_, {undoAction_, redoAction_});
    // A gesture in the drawing area is cancelled before the table edits the network that the
    // gesture works on.
    connect(networkTable_, &NetworkTable::aboutToEdit, tools_, &ToolTable::Cancel);
    platform::PlaceBeside(networkTable_, this);
  }
  networkTable_->show();
  networkTable_->raise();
  networkTable_->activateWindow();
}

void MainWindow::OpenAtStart(const FileName& fileName) {
  Guarded([&] { files_->OpenAtStart(fileName); });
}

// Nothing is returned: a caller learns of a failure from the prompts it gave the window, as the
// command line does with its failed flag.
void MainWindow::ConvertToPicture(const FileName& in, const FileName& out) {
  Guarded([&] { files_->ConvertToPicture(in, out); });
}

namespace {
constexpr const char* kNumbersKey = "view/numbers";

// Fewer paths, or less than a quarter of the area, and a pass comes near
// what waking the bands costs (70 to 100 µs on the machine it was measured
// on): it stays on this thread.
constexpr int kBandedPaths = 1000;

// Counts by walking the paths but stops at the wanted one, so a large network costs no more than
// wanted steps.
bool HasPathsAtLeast(const model::Network& network, int wanted) {
  int found = 0;
  for ([[maybe_unused]] const model::PathRef p : network.Paths()) {
    if (++found >= wanted) return true;
  }
  return false;
}
}  // namespace

bool MainWindow::Banded(std::int64_t area, QSize size) const {
  // The cheap area test comes first and spares the walk over the paths. For a size of 679 by 462,
  // or 313698, an area of 78425 passes (313700) and 78424 does not (313696). The products are
  // taken in 64 bits so that they cannot overflow an int.
  return 4 * area >= std::int64_t{size.width()} * size.height() &&
         HasPathsAtLeast(document_->Network(), kBandedPaths);
}

void MainWindow::PaintNetwork(platform::SurfaceCanvas& canvas) {
  const model::Network& network = document_->Network();
  const drawing::TreeStage* shown = steps_->Shown();
  // Both ways draw the same network and step; only the division of the work differs.
  if (!Banded(canvas.ReachableArea(), canvas.Size())) {
    drawing::PaintShown(network, shown, canvas);
    return;
  }
  // Made at the first pass large enough and kept, so a window that shows only small networks never
  // creates one.
  if (!bands_)
    bands_ = std::make_unique<platform::BandPainter>(platform::BandPainter::BandsForThisMachine());
  // Pieces of the plan for twice as many as the bands, so that the threads
  // woken first build more of it.
  plan_.Start(network, shown, canvas, 2 * bands_->Bands());
  // Start must come before this call, since every band draws from the one shared plan. With 4
  // bands the plan has been asked for 8 pieces.
  bands_->Paint(canvas, [this](platform::SurfaceCanvas& band) { plan_.Paint(band); });
}

void MainWindow::KeepViewSettings(const QString& settingsName) {
  settingsName_ = settingsName;
  const bool shown = QSettings(settingsName_, settingsName_).value(kNumbersKey, false).toBool();
  // setChecked does not emit triggered, so ShowNumbers is called by hand below. A key not stored
  // yet reads as false.
  numbersAction_->setChecked(shown);
  ShowNumbers(shown);
}

void MainWindow::ShowNumbers(bool shown) {
  views_->ShowNumbers(shown);
  files_->ShowNumbers(shown);
  // The name stays empty until KeepViewSettings is called, so a window made only to convert a file
  // leaves the user's settings alone.
  if (!settingsName_.isEmpty())
    QSettings(settingsName_, settingsName_).setValue(kNumbersKey, shown);
}

void MainWindow::ShowContextMenu(QPoint pos) {
  // The menu lives for this call only; the actions belong to the window and outlast it.
  QMenu menu(this);
  menu.setObjectName("ContextMenu");
  menu.addAction(undoAction_);
  menu.addAction(redoAction_);
  menu.addSeparator();
  menu.addAction(treeReportAction_);
  menu.addAction(networkTableAction_);
  menu.addAction(exportAction_);
  menu.addAction(exportNetworkAction_);
  menu.addAction(openAction_);
  menu.addAction(importAction_);
  menu.addSeparator();
  menu.addAction(numbersAction_);
  // The position is in the surface's coordinates, while exec wants the screen's. It returns once
  // the menu is closed.
  menu.exec(surface_->mapToGlobal(pos));
}

const QImage& MainWindow::SurfaceImage() {
  // Without this the image could lag behind the network, as repaints are put off until needed.
  repainter_->RepaintIfPending();
  return canvas_.Image();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag not accepted here brings no drop event later.
  if (files_->TakesDrop(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (!files_->TakesDrop(event->mimeData())) return;
  // Accepted before the file is read, so the drag's source gets its answer whether or not the read
  // then fails.
  event->acceptProposedAction();
  Guarded([&] { files_->Drop(event->mimeData()); });
}

}  // namespace ui

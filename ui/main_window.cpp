/*
 * Wires the tool bar, drawing surface, document, circle views and tools into one window and
 * decides when the surface is painted. Input from the surface and circles goes through Guarded to
 * whichever tool is chosen at that moment; commands pass through Guarded too, and those that edit
 * the network do so through the document. Tools may draw straight onto the canvas, so its picture
 * can differ from the network until RepaintIfPending wipes it and paints the paths again. Requests
 * for that gather in fullRepaintPending_ and exposed_, and handlerDepth_ holds partial repaints
 * back while a handler runs.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QExposeEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QWindow>

#include "drawing/paint.h"
#include "model/network_file.h"
#include "model/spanning_tree.h"
#include "platform/fonts.h"
#include "platform/window_placement.h"
#include "ui/path_tool.h"
#include "ui/picture_export.h"
#include "ui/texts.h"
#include "ui/tree_report.h"
#include "ui/vertex_tool.h"

namespace ui {

namespace {
// A local file named as network files are; anything else a drag carries is
// refused before it is dropped, as the file type's pattern would refuse it.
QString DroppedNetwork(const QMimeData* mime) {
  // Only the first of several dragged files counts. The empty string means refusal, and both drag
  // handlers test for it.
  const QList<QUrl> urls = mime->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
  const QString name = urls.front().toLocalFile();
  return name.endsWith(QStringLiteral(".rbv"), Qt::CaseInsensitive) ? name : QString();
}
}  // namespace

// The order of construction matters: the views need the surface and the document's network, and
// the tools need the document, the views and the canvas.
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
  canvas_.Fill(WindowColor());
  surface_ = new platform::SurfaceWidget(this, canvas_);
  surface_->setObjectName("DrawingArea");
  surface_->setAccessibleName(texts::kDrawingAreaName);
  surface_->setGeometry(0, 0, kClientWidth, kClientHeight);
  connect(surface_, &platform::SurfaceWidget::aboutToPaint, this, &MainWindow::RepaintIfPending);
  // A repaint runs just before the surface is shown or a handler starts, when an update has
  // already been asked for. Passing on its own canvas changes would ask for yet another paint
  // after each one.
  connect(&canvas_, &platform::SurfaceCanvas::changed, this, [this](const QRect& r) {
    if (!repainting_) surface_->update(r);
  });

  document_ = new NetworkDocument(this);
  views_ = new VertexViews(surface_, document_->Network());
  connect(document_, &NetworkDocument::verticesChanged, views_, &VertexViews::Sync);

  // Created after the surface, the tool bar is stacked above it, which it needs because both start
  // at the window's top left corner.
  toolBar_ = new ToolBar(this);
  toolBar_->setGeometry(0, 0, kClientWidth, ToolBar::kHeight);
  connect(toolBar_, &ToolBar::treeRequested, this, [this] { Guarded([this] { BuildTree(); }); });
  connect(toolBar_, &ToolBar::refreshRequested, this, [this] { Guarded([this] { Refresh(); }); });
  connect(toolBar_, &ToolBar::saveRequested, this, [this] { Guarded([this] { Save(); }); });
  connect(toolBar_, &ToolBar::openRequested, this, [this] { Guarded([this] { Open(); }); });
  connect(toolBar_, &ToolBar::clearRequested, this, [this] { Guarded([this] { Clear(); }); });

  placeTool_ = new PlaceTool(this, *document_, prompts_);
  moveTool_ = new MoveTool(this, *document_, *views_);
  auto* deleteTool = new DeleteTool(this, *document_);
  deleteTool_ = deleteTool;
  pathTool_ = new PathTool(this, *document_, *views_, canvas_);
  // A braced list needs one element type, hence the cast of the one pointer declared as PathTool.
  for (Tool* tool : {placeTool_, moveTool_, deleteTool_, static_cast<Tool*>(pathTool_)}) {
    connect(tool, &Tool::repaintRequested, this, &MainWindow::Invalidate);
  }
  // Compaction may have moved or removed the first vertex of a pending path.
  connect(deleteTool, &DeleteTool::vertexDeleted, pathTool_, &PathTool::Cancel);

  // The tool is looked up when the event arrives, so choosing another needs no reconnecting, and
  // with none chosen the event is dropped.
  connect(surface_, &platform::SurfaceWidget::clicked, this, [this] {
    Guarded([this] {
      if (Tool* t = CurrentTool()) t->AreaClicked();
    });
  });
  connect(surface_, &platform::SurfaceWidget::pointerMoved, this, [this](QPoint pos) {
    Guarded([&] {
      if (Tool* t = CurrentTool()) t->PointerMoved(pos);
    });
  });
  // Not wrapped in Guarded: the menu's actions guard themselves, and a raised handlerDepth_ would
  // hold back partial repaints for as long as the menu is open.
  connect(surface_, &platform::SurfaceWidget::rightPressed, this, &MainWindow::ShowContextMenu);
  connect(views_, &VertexViews::pressed, this,
          [this](platform::VertexCircle* c, Qt::MouseButton b, QPoint pos) {
            Guarded([&] {
              if (Tool* t = CurrentTool()) t->CirclePressed(c, b, pos);
            });
          });
  connect(views_, &VertexViews::moved, this, [this](platform::VertexCircle* c, QPoint pos) {
    Guarded([&] {
      if (Tool* t = CurrentTool()) t->CircleMoved(c, pos);
    });
  });
  connect(views_, &VertexViews::released, this,
          [this](platform::VertexCircle* c, Qt::MouseButton b, QPoint pos) {
            Guarded([&] {
              if (Tool* t = CurrentTool()) t->CircleReleased(c, b, pos);
            });
          });

  // Adding the action to the window is what makes its keys work, even for one that appears in no
  // menu. The slot is captured by value because the connection outlives this constructor.
  auto shortcut = [this](QAction* action, QList<QKeySequence> keys, auto slot) {
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, slot] { Guarded([&] { (this->*slot)(); }); });
  };
  undoAction_ = new QAction(texts::kUndo, this);
  undoAction_->setObjectName("UndoAction");
  redoAction_ = new QAction(texts::kRedo, this);
  redoAction_->setObjectName("RedoAction");
  shortcut(undoAction_, {QKeySequence::Undo}, &MainWindow::Undo);
  shortcut(redoAction_,
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
           &MainWindow::Redo);
  QUndoStack* stack = document_->UndoStack();
  auto name = [](const QString& verb, const QString& step) {
    return step.isEmpty() ? verb : verb + ' ' + step;
  };
  // The stack starts empty and signals only changes, so the first state has to be set by hand.
  undoAction_->setEnabled(false);
  redoAction_->setEnabled(false);
  connect(stack, &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
  connect(stack, &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);
  connect(stack, &QUndoStack::undoTextChanged, this,
          [this, name](const QString& t) { undoAction_->setText(name(texts::kUndo, t)); });
  connect(stack, &QUndoStack::redoTextChanged, this,
          [this, name](const QString& t) { redoAction_->setText(name(texts::kRedo, t)); });
  openAction_ = new QAction(texts::kOpenMenu, this);
  shortcut(openAction_, {QKeySequence::Open}, &MainWindow::Open);
  shortcut(new QAction(this), {QKeySequence::Save}, &MainWindow::Save);
  exportAction_ = new QAction(texts::kExportMenu, this);
  shortcut(exportAction_, {QKeySequence(Qt::CTRL | Qt::Key_E)}, &MainWindow::ExportPicture);
  treeReportAction_ = new QAction(texts::kTreeReportMenu, this);
  shortcut(treeReportAction_, {QKeySequence(Qt::CTRL | Qt::Key_I)}, &MainWindow::ShowTreeReport);
  // Closes as the caption's close button does, asking nothing; Ctrl+Q also
  // where the platform names no quit key (the offscreen one).
  QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
  if (!quitKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q))) quitKeys.append(Qt::CTRL | Qt::Key_Q);
  auto* quitAction = new QAction(this);
  quitAction->setObjectName("QuitAction");
  shortcut(quitAction, quitKeys, &QWidget::close);
  openAction_->setObjectName("OpenAction");
  exportAction_->setObjectName("ExportAction");
  treeReportAction_->setObjectName("TreeReportAction");

  // Filters the whole application, because the events wanted go to other objects: exposures to the
  // native window, hiding to the dialogs.
  qApp->installEventFilter(this);
  ResetCanvasSettings();
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  // The undo stack, deleted with the children once this is no longer a
  // MainWindow, announces its emptied texts as it goes.
  document_->UndoStack()->disconnect(this);
}

// Handlers can nest, since a dialog runs its own event loop inside one; handlerDepth_ counts them,
// and only the outermost asks for the exposed regions to be painted. Only model::Error becomes a
// message.
template <class Handler>
void MainWindow::Guarded(Handler&& handler) {
  // A repaint that was asked for lands before the next event is handled, so
  // a tool never draws onto a picture that is about to be wiped.
  RepaintIfPending();
  QString message;
  ++handlerDepth_;
  try {
    handler();
  } catch (const model::Error& e) {
    message = texts::MessageFor(e);
  }
  --handlerDepth_;
  // What a closing dialog uncovered is painted once the handler is done.
  if (handlerDepth_ == 0 && !exposed_.isEmpty()) surface_->update(exposed_);
  // Shown after the depth is lowered, so that the outermost handler's message box doesn't hold
  // back repaints. A null string means no error, which an empty text would not.
  if (!message.isNull()) prompts_.Error(this, platform::WithFullStop(message));
}

Tool* MainWindow::CurrentTool() const {
  switch (toolBar_->CurrentTool()) {
    case ToolKind::None:
      return nullptr;
    case ToolKind::Place:
      return placeTool_;
    case ToolKind::Move:
      return moveTool_;
    case ToolKind::Delete:
      return deleteTool_;
    case ToolKind::Path:
      return pathTool_;
  }
  return nullptr;
}

QColor MainWindow::WindowColor() const { return palette().color(QPalette::Window); }

void MainWindow::ResetCanvasSettings() {
  pathTool_->Reset();
  canvas_.SetFontColor(platform::ToQColor(drawing::kBlue));
  canvas_.SetPenWidth(2);
}

// Repaints whether or not a tree was found, so the surface shows the marks as the document now
// holds them.
void MainWindow::BuildTree() {
  if (!document_->BuildTree()) prompts_.Warning(this, texts::kErrorCaption, texts::kNoTreeMessage);
  Invalidate();
}

// The repaint also wipes what tools drew differently from the network: a length typed as 007 is
// painted from its stored number.
void MainWindow::Refresh() {
  document_->ClearTreeMarks();
  Invalidate();
}

// Needs no Invalidate, as the fill in ReplaceNetwork already leaves the surface as an empty
// network looks.
void MainWindow::Clear() { ReplaceNetwork(model::Network(), texts::kStepClear); }

void MainWindow::ReplaceNetwork(const model::Network& network, const QString& stepName) {
  canvas_.SetBrushColor(WindowColor());
  // The seed is half the frame's size, (339, 231) for a bare 679 by 462 window, and has to fall
  // inside the surface. The fill only blanks the picture; a caller with paths to show must call
  // Invalidate.
  canvas_.SetBrushStyle(platform::BrushStyle::Solid);
  // The border colour names the window colour itself, which matches no
  // pixel, so the fill covers the whole surface.
  canvas_.FloodFill(frameGeometry().width() / 2, frameGeometry().height() / 2, std::nullopt);
  document_->Replace(network, stepName);
  ResetCanvasSettings();
}

void MainWindow::Save() {
  const std::optional<QString> name = prompts_.SaveFileName(this, fileName_);
  if (!name) return;
  // Remembered before writing, so a save that fails still offers the same name next time; a
  // cancelled prompt leaves the old one.
  fileName_ = *name;
  model::WriteNetworkFile(document_->Network(), fileName_.toStdString());
}

void MainWindow::Open() {
  const std::optional<QString> name = prompts_.OpenFileName(this);
  if (!name) return;
  Load(*name);
}

void MainWindow::Load(const QString& fileName) {
  fileName_ = fileName;
  const model::Network loaded =
      model::NetworkFromData(model::ParseNetwork(model::ReadFileText(fileName_.toStdString())));
  // Reached only if reading, parsing and building all succeeded. Gestures end before the swap
  // because they may refer to vertices of the old network.
  EndGestures();
  ReplaceNetwork(loaded, texts::kStepLoad);
  Invalidate();
}

void MainWindow::OpenAtStart(const QString& fileName) {
  Guarded([&] { Load(fileName); });
  // Without this, Undo would take the loaded network away again and bring back the empty one.
  document_->UndoStack()->clear();
}

void MainWindow::EndGestures() {
  moveTool_->Cancel();
  pathTool_->Cancel();
}

void MainWindow::Undo() {
  // A half-finished move or path must go first, as the step may remove or renumber the vertices it
  // holds on to.
  EndGestures();
  document_->UndoStack()->undo();
  Invalidate();
}

void MainWindow::Redo() {
  EndGestures();
  document_->UndoStack()->redo();
  Invalidate();
}

void MainWindow::ShowContextMenu(QPoint pos) {
  QMenu menu(this);
  menu.setObjectName("ContextMenu");
  // The actions belong to the window, so they outlive this menu, which is gone once exec returns.
  menu.addAction(undoAction_);
  menu.addAction(redoAction_);
  menu.addSeparator();
  menu.addAction(treeReportAction_);
  menu.addAction(exportAction_);
  menu.addAction(openAction_);
  menu.exec(surface_->mapToGlobal(pos));
}

void MainWindow::ExportPicture() {
  const std::optional<QString> name = prompts_.SavePictureName(this);
  if (!name) return;
  // The ui:: picks the free function; the bare name would find this member. It is given the
  // network, not the canvas image.
  ui::ExportPicture(*name, surface_, document_->Network(), font(), WindowColor());
}

void MainWindow::ShowTreeReport() {
  TreeReport report(this, model::TreeOrder(document_->Network()));
  // Blocks until closed. Regions uncovered meanwhile wait in exposed_ and are painted when Guarded
  // finishes.
  report.exec();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag not accepted here never reaches dropEvent.
  if (!DroppedNetwork(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString name = DroppedNetwork(event->mimeData());
  if (name.isEmpty()) return;
  event->acceptProposedAction();
  Guarded([&] { Load(name); });
}

// Paints nothing itself, so several calls in one handler cost a single repaint.
void MainWindow::Invalidate() {
  fullRepaintPending_ = true;
  surface_->update();
}

// Clipped to the surface, so a dialog closing beside the window costs nothing.
void MainWindow::Expose(const QRegion& region) {
  const QRegion inside = region & surface_->rect();
  if (inside.isEmpty()) return;
  exposed_ += inside;
  if (handlerDepth_ == 0) surface_->update(inside);
}

// A full repaint is done even inside a handler, a partial one only outside. For an exposed patch
// of 200 by 100 the old picture is copied, everything is filled and painted, and the pixels
// outside the patch are put back, so what tools drew there survives. Patches that together cover
// the surface count as whole and skip the copy.
void MainWindow::RepaintIfPending() {
  if (!fullRepaintPending_ && (exposed_.isEmpty() || handlerDepth_ > 0)) return;
  const bool whole = fullRepaintPending_ || (QRegion(surface_->rect()) - exposed_).isEmpty();
  // Only a partial repaint needs the old pixels, and a copy of the whole
  // surface is the largest allocation the window makes.
  QImage before;
  if (!whole) before = canvas_.Image().copy();
  repainting_ = true;
  canvas_.Fill(WindowColor());
  drawing::PaintPaths(document_->Network(), canvas_);
  if (!whole) canvas_.RestoreOutside(before, exposed_);
  repainting_ = false;
  fullRepaintPending_ = false;
  exposed_ = QRegion();
}

const QImage& MainWindow::SurfaceImage() {
  RepaintIfPending();
  return canvas_.Image();
}

// The native window's coordinates match the surface's, as both start at the client corner, but a
// dialog's frame is in screen coordinates: with the client area at (200, 130), a frame at (300,
// 200) maps to (100, 70). Before the native window exists windowHandle() is null and matches
// nothing. Events are passed on, not swallowed.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle()) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // The region is what the platform uncovered; Qt itself only copies its
    // backing store there.
    Expose(static_cast<QExposeEvent*>(event)->region());
    QT_WARNING_POP
  } else if (event->type() == QEvent::Hide) {
    // A dialog or message box of ours closing over the window uncovers its
    // place, even where the platform tells nothing of it.
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow()) {
      const QRect frame = dialog->frameGeometry();
      Expose(QRect(mapFromGlobal(frame.topLeft()), frame.size()));
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui

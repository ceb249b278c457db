// The main window: it builds the parts, connects them, and routes the
// events of the drawing area and its circles to the tool whose button is
// down, each through the error edge. Everything it shows is done by a part:
// the tools and their table, the commands, the file service, the document,
// the views of the vertices, the repaints.
#pragma once

#include <QAction>
#include <QUndoStack>
#include <QWidget>
#include <memory>

#include "drawing/path_plan.h"
#include "model/client_area.h"
#include "model/network.h"
#include "platform/band_painter.h"
#include "platform/prompts.h"
#include "platform/repainter.h"
#include "platform/surface_canvas.h"
#include "platform/surface_widget.h"
#include "ui/dialogs/network_table.h"
#include "ui/dialogs/tree_step_view.h"
#include "ui/document/network_document.h"
#include "ui/error_edge.h"
#include "ui/files/file_service.h"
#include "ui/tools/tool_bar.h"
#include "ui/tools/tools.h"
#include "ui/tools/vertex_views.h"
#include "ui/window/commands.h"

namespace ui {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = model::kClientWidth;
  static constexpr int kClientHeight = model::kClientHeight;

  explicit MainWindow(platform::Prompts& prompts);

  // Starts loading a network named from outside (the command line), through
  // the same checked reader as the Open button; not an undo step.
  void OpenAtStart(const FileName& fileName);
  // Whether a file the window opens is being read, or its network not yet taken.
  bool ReadingFile() const { return files_->Reading(); }

  // For the command line's picture of a file, in a window never shown; an
  // error goes to the prompts as the window would show it.
  void ConvertToPicture(const FileName& in, const FileName& out);

  // Takes the view's options (the circles' numbers) from these settings and
  // keeps each change there; a window not told keeps them for its run only.
  void KeepViewSettings(const QString& settingsName);

  const model::Network& Network() const { return document_->Network(); }
  QUndoStack* UndoStack() { return document_->UndoStack(); }
  // The drawing surface as it stands once any pending repaint is done.
  const QImage& SurfaceImage();
  QColor WindowColor() const { return repainter_->WindowColor(); }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Runs a handler at the event loop's edge.
  template <class Handler>
  void Guarded(Handler&& handler) {
    edge_->Run(std::forward<Handler>(handler));
  }
  // An action run by its keys and from the context menu, at the edge; a drag
  // in progress ends first.
  template <class Run>
  QAction* Command(const QString& text, const char* name, QList<QKeySequence> keys, Run run);
  template <class Run>
  QAction* Command(QAction* action, const char* name, QList<QKeySequence> keys, Run run);
  void ShowContextMenu(QPoint pos);
  // The paths of a paint pass, or of the step of the tree shown: in bands on
  // several threads when they cover much of a large network.
  void PaintNetwork(platform::SurfaceCanvas& canvas);
  // Whether a pass over `area` logical pixels of a canvas of that size goes
  // in bands.
  bool Banded(std::int64_t area, QSize size) const;
  void ShowNumbers(bool shown);
  // Made at its first showing, then shown again as the user left it.
  void ShowNetworkTable();

  platform::Prompts& prompts_;
  platform::SurfaceCanvas canvas_;
  std::unique_ptr<platform::BandPainter> bands_;  // at the first pass that needs them
  drawing::PathPlan plan_;                        // what each band draws
  platform::SurfaceWidget* surface_;
  platform::Repainter* repainter_;
  std::unique_ptr<ErrorEdge> edge_;
  NetworkDocument* document_;
  VertexViews* views_;
  TreeStepView* steps_;
  ToolTable* tools_;
  ToolBar* toolBar_;
  Commands* commands_;
  FileService* files_;
  QAction* undoAction_;
  QAction* redoAction_;
  QAction* treeReportAction_;
  QAction* networkTableAction_;
  NetworkTable* networkTable_ = nullptr;
  QAction* exportAction_;
  QAction* exportNetworkAction_;
  QAction* openAction_;
  QAction* importAction_;
  QAction* numbersAction_;
  QString settingsName_;
};

}  // namespace ui

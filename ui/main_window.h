// The main window: the tool bar over a drawing area that covers the whole
// client area, the editing tools, the commands, and the rule that only the
// network decides what a repaint brings back.
#pragma once

#include <QAction>
#include <QRegion>
#include <QString>
#include <QUndoStack>
#include <QWidget>

#include "model/network.h"
#include "platform/prompts.h"
#include "platform/surface_canvas.h"
#include "platform/surface_widget.h"
#include "ui/network_document.h"
#include "ui/tool_bar.h"
#include "ui/vertex_views.h"

namespace ui {

class PathTool;
class Tool;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 679;
  static constexpr int kClientHeight = 462;

  explicit MainWindow(platform::Prompts& prompts);
  ~MainWindow() override;

  // Loads a network named from outside (the command line), through the same
  // checked reader as the Open button; not an undo step.
  void OpenAtStart(const QString& fileName);

  const model::Network& Network() const { return document_->Network(); }
  QUndoStack* UndoStack() { return document_->UndoStack(); }
  // The drawing surface as it stands once any pending repaint is done.
  const QImage& SurfaceImage();
  QColor WindowColor() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Runs a handler at the event loop's edge: an error it raises ends it and
  // is shown, and the program goes on with what the handler had changed.
  template <class Handler>
  void Guarded(Handler&& handler);
  Tool* CurrentTool() const;

  void ResetCanvasSettings();
  void BuildTree();
  void Refresh();
  void Save();
  void Open();
  void Clear();
  // Paints the surface over as Clear does and puts the network in place.
  void ReplaceNetwork(const model::Network& network, const QString& stepName);
  // Reads and checks the whole file before the window is cleared, so a file
  // that cannot be loaded costs the network being edited nothing.
  void Load(const QString& fileName);
  void Undo();
  void Redo();
  void EndGestures();
  void ShowContextMenu(QPoint pos);
  void ExportPicture();
  void ShowTreeReport();

  // Asks for a repaint of the whole drawing area.
  void Invalidate();
  // The platform uncovered a region: it is filled and painted again from the
  // network, the rest stays as the tools left it.
  void Expose(const QRegion& region);
  void RepaintIfPending();

  platform::Prompts& prompts_;
  platform::SurfaceCanvas canvas_;
  platform::SurfaceWidget* surface_;
  ToolBar* toolBar_;
  NetworkDocument* document_;
  VertexViews* views_;
  // Owned by the window, as Qt objects are.
  Tool* placeTool_;
  Tool* moveTool_;
  Tool* deleteTool_;
  PathTool* pathTool_;
  QAction* undoAction_;
  QAction* redoAction_;
  QAction* openAction_;
  QAction* exportAction_;
  QAction* treeReportAction_;

  // The network file last chosen.
  QString fileName_;

  bool fullRepaintPending_ = false;
  QRegion exposed_;
  bool repainting_ = false;
  int handlerDepth_ = 0;
};

}  // namespace ui

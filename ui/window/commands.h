// The window's commands, whether from the tool bar, a key or the context
// menu: the tree and its colouring, Clear, a network put in place by a load,
// undo and redo, the tree report.
#pragma once

#include <QObject>
#include <QWidget>

#include "model/network.h"
#include "platform/prompts.h"
#include "platform/repainter.h"
#include "platform/surface_canvas.h"
#include "ui/dialogs/tree_step_view.h"
#include "ui/document/network_document.h"
#include "ui/tools/tools.h"

namespace ui {

class Commands : public QObject {
  Q_OBJECT

 public:
  Commands(QWidget* window, NetworkDocument& document, platform::SurfaceCanvas& canvas,
           platform::Repainter& repainter, ToolTable& tools, TreeStepView& steps,
           platform::Prompts& prompts);

  // The canvas as the window's creation leaves it, and every Clear.
  void ResetCanvasSettings();

  // False when the network has no tree, which a box then says.
  bool BuildTree();
  void Refresh();
  void Clear();
  // A network read from a file, in place of the one being edited, as Clear
  // puts an empty one.
  void Load(const model::Network& network);
  void Undo();
  void Redo();
  // Steps through the tree's growth while it is open, when the tree shown is
  // the one a build would make now.
  void ShowTreeReport();

 signals:
  // The report asks for the picture of the step it shows.
  void stepPictureRequested();

 private:
  // Paints the surface over as Clear does and puts the network in place.
  void ReplaceNetwork(const model::Network& network, const QString& stepName);

  QWidget* window_;
  NetworkDocument& document_;
  platform::SurfaceCanvas& canvas_;
  platform::Repainter& repainter_;
  ToolTable& tools_;
  TreeStepView& steps_;
  platform::Prompts& prompts_;
};

}  // namespace ui

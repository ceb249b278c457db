// The table of editing tools: for each its button (name, picture, tooltip,
// place on the tool bar) and the tool itself. The tool bar makes its buttons
// from it and the window sends events to the tool whose button is down, so a
// new tool is one row here and one class.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "platform/prompts.h"
#include "platform/surface_canvas.h"
#include "ui/document/network_document.h"
#include "ui/icons.h"
#include "ui/tools/tool.h"
#include "ui/tools/vertex_views.h"

namespace ui {

struct ToolRow {
  const char* name;  // the button's object name
  Picture picture;
  QString tip;
  int left;  // from inside the tool bar's edge
  Tool* tool;
};

class ToolTable : public QObject {
  Q_OBJECT

 public:
  ToolTable(QWidget* window, NetworkDocument& document, VertexViews& views,
            platform::SurfaceCanvas& canvas, platform::Prompts& prompts);

  // The first row's tool is the one chosen at start.
  const std::vector<ToolRow>& Rows() const { return rows_; }

  // Each of Tool's ways to end a gesture, for every tool.
  void Cancel();
  void EndHeldGestures();
  void Forget();

 signals:
  void repaintRequested();

 private:
  std::vector<ToolRow> rows_;
};

}  // namespace ui

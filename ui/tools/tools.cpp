/*
 * Creates the editing tools with their button data and passes their repaint requests on as one
 * signal. Calls that end a gesture go to every tool, chosen or not, so each tool must accept them
 * while idle.
 */
#include "ui/tools/tools.h"

#include "ui/texts.h"
#include "ui/tools/path_tool.h"
#include "ui/tools/vertex_tool.h"

namespace ui {

ToolTable::ToolTable(QWidget* window, NetworkDocument& document, VertexViews& views,
                     platform::SurfaceCanvas& canvas, platform::Prompts& prompts)
    : QObject(window) {
  // The rows hold plain pointers; the tools belong to their Qt parents, the window for the two
  // that open prompts over it and this table for the others.
  rows_ = {
      {"New", Picture::NewVertex, texts::kNewTip, 2, new PlaceTool(window, document, prompts)},
      {"Per", Picture::MoveVertex, texts::kMoveTip, 30, new MoveTool(this, document, views)},
      {"Del", Picture::DeleteVertex, texts::kDeleteTip, 58, new DeleteTool(this, document)},
      {"Put", Picture::AddPath, texts::kPathTip, 86,
       new PathTool(window, document, views, canvas, prompts)},
  };
  for (const ToolRow& row : rows_) {
    connect(row.tool, &Tool::repaintRequested, this, &ToolTable::repaintRequested);
  }
}

void ToolTable::Cancel() {
  for (const ToolRow& row : rows_) row.tool->Cancel();
}

void ToolTable::EndHeldGestures() {
  for (const ToolRow& row : rows_) row.tool->EndHeldGesture();
}

void ToolTable::Forget() {
  for (const ToolRow& row : rows_) row.tool->Forget();
}

}  // namespace ui

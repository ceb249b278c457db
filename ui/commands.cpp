#include "ui/commands.h"

#include "drawing/canvas.h"
#include "model/spanning_tree.h"
#include "ui/texts.h"
#include "ui/tree_report.h"

namespace ui {

Commands::Commands(QWidget* window, NetworkDocument& document, platform::SurfaceCanvas& canvas,
                   platform::Repainter& repainter, ToolTable& tools, platform::Prompts& prompts)
    : QObject(window),
      window_(window),
      document_(document),
      canvas_(canvas),
      repainter_(repainter),
      tools_(tools),
      prompts_(prompts) {}

// Leaves the brush alone, so the colour and style that ReplaceNetwork sets are not put back here.
void Commands::ResetCanvasSettings() {
  canvas_.SetFontColor(platform::ToQColor(drawing::kBlue));
  canvas_.SetPenWidth(2);
}

bool Commands::BuildTree() {
  const bool built = document_.BuildTree();
  if (!built) prompts_.Warning(window_, texts::kErrorCaption, texts::kNoTreeMessage);
  return built;
}

void Commands::Refresh() { document_.ClearTreeMarks(); }

void Commands::Clear() { ReplaceNetwork(model::Network(), texts::kStepClear); }

void Commands::Load(const model::Network& network) { ReplaceNetwork(network, texts::kStepLoad); }

void Commands::ReplaceNetwork(const model::Network& network, const QString& stepName) {
  // A gesture ends as Clear ends it: forgotten, the pen kept as it is.
  tools_.Forget();
  canvas_.SetBrushColor(repainter_.WindowColor());
  canvas_.SetBrushStyle(platform::BrushStyle::Solid);
  // The border colour names the window colour itself, which matches no
  // pixel, so the fill covers the whole surface.
  canvas_.FloodFill(window_->frameGeometry().width() / 2, window_->frameGeometry().height() / 2,
                    std::nullopt);
  document_.Replace(network, stepName);
  ResetCanvasSettings();
}

// The gesture is cancelled first, so that none is under way while the network changes beneath it.
// This happens even when there is nothing to undo.
void Commands::Undo() {
  tools_.Cancel();
  document_.UndoStack()->undo();
}

void Commands::Redo() {
  tools_.Cancel();
  document_.UndoStack()->redo();
}

void Commands::ShowTreeReport() {
  TreeReport report(window_, model::TreeOrder(document_.Network()));
  report.exec();
}

}  // namespace ui

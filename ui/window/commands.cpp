/*
 * Carries out commands on the network document and reports the one that can fail for want of a
 * tree. Clear and Load share one path that paints the surface over and swaps the network. That
 * path and the undo and redo steps first end the tools' gesture, so that none goes on over a
 * network changed under it. The tree report runs as a modal dialog while the step view holds the
 * growth it replays.
 */
#include "ui/window/commands.h"

#include <QScopeGuard>

#include "drawing/canvas.h"
#include "model/spanning_tree.h"
#include "platform/window_placement.h"
#include "ui/dialogs/tree_report.h"
#include "ui/texts.h"

namespace ui {

Commands::Commands(QWidget* window, NetworkDocument& document, platform::SurfaceCanvas& canvas,
                   platform::Repainter& repainter, ToolTable& tools, TreeStepView& steps,
                   platform::Prompts& prompts)
    : QObject(window),
      window_(window),
      document_(document),
      canvas_(canvas),
      repainter_(repainter),
      tools_(tools),
      steps_(steps),
      prompts_(prompts) {}

void Commands::ResetCanvasSettings() {
  canvas_.SetFontColor(platform::ToQColor(drawing::kBlue));
  canvas_.SetPenWidth(2);
}

// The box is the only notice the user gets: the tool bar's handler drops the result.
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

void Commands::Undo() {
  tools_.Cancel();
  document_.UndoStack()->undo();
}

void Commands::Redo() {
  tools_.Cancel();
  document_.UndoStack()->redo();
}

void Commands::ShowTreeReport() {
  const model::Network& network = document_.Network();
  const std::vector<model::TreeLink> links = model::TreeOrder(network);
  std::vector<model::TreeStep> steps = model::TreeSteps(network);
  // With no links, or with marks that differ from the tree computed now, the report gets a null
  // step view and Begin is not called.
  const bool stepping = !links.empty() && model::MarksAreTheTreeOf(network, steps);
  // Locals go in reverse order, so the report is destroyed before End runs. The guard covers an
  // exception too, and calls End even when stepping never began.
  const auto end = qScopeGuard([this] { steps_.End(); });
  if (stepping) steps_.Begin(std::move(steps));
  TreeReport report(window_, links, stepping ? &steps_ : nullptr);
  connect(&report, &TreeReport::pictureRequested, this, &Commands::stepPictureRequested);
  report.adjustSize();
  platform::PlaceBeside(&report, window_);
  report.exec();
}

}  // namespace ui

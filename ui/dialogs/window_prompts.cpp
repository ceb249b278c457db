#include "ui/dialogs/window_prompts.h"

#include "ui/files/formats.h"
#include "ui/texts.h"

namespace ui {

namespace {
// The words of the boxes and dialogs, and the filters of the table of formats.
platform::PromptTexts DialogTexts() {
  QStringList pictures, imports, exports;
  for (const PictureFormat& f : PictureFormats()) pictures << f.Filter();
  QStringList readable;
  for (const NetworkFormat* f : ImportFormats()) {
    imports << f->Filter();
    readable << f->Suffixes();
  }
  // All the formats read at once first, as a user looking for a graph wants.
  imports.prepend(Filter(texts::kAllGraphs, readable));
  imports << texts::kAllFiles;
  for (const NetworkFormat* f : ExportFormats()) exports << f->Filter();
  return {texts::kAppTitle,
          texts::kSaveCaption,
          texts::kOpenCaption,
          NetworkFile().Suffixes().front(),
          {NetworkFile().Filter(), texts::kAllFiles},
          texts::kExportCaption,
          pictures,
          texts::kImportCaption,
          imports,
          texts::kExportNetworkCaption,
          exports};
}
}  // namespace

WindowPrompts::WindowPrompts() : QtPrompts(DialogTexts(), kSettingsName) {}

std::optional<QString> WindowPrompts::PathLength(QWidget* owner) {
  if (!lengthDialog_) lengthDialog_ = new LengthDialog(owner);
  return lengthDialog_->AskLength();
}

}  // namespace ui

// The questions the window asks, as the program shows them: Qt's message
// boxes and file dialogs, and the path length dialog.
#pragma once

#include <QPointer>

#include "platform/prompts.h"
#include "ui/dialogs/length_dialog.h"

namespace ui {

// Where the program keeps what it remembers between runs.
inline const QString kSettingsName = QStringLiteral("rebrovik");

class WindowPrompts : public platform::QtPrompts {
 public:
  WindowPrompts();

  std::optional<QString> PathLength(QWidget* owner) override;

 private:
  QPointer<LengthDialog> lengthDialog_;  // made on first use, then kept
};

}  // namespace ui

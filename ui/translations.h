// Qt's own Russian texts, for the stock dialogs and buttons.
#pragma once

#include <QCoreApplication>

namespace ui {

// Installs Qt's Russian translation whatever the user's locale; false when
// it is not installed (the stock dialogs then speak English).
bool LoadQtTranslations(QCoreApplication& app);

}  // namespace ui

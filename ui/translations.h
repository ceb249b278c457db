// Qt's own Russian texts, for the stock dialogs and buttons.
#pragma once

#include <QApplication>

namespace ui {

// Installs Qt's Russian translation whatever the user's locale; false when
// it is not installed (the stock dialogs then speak English).
bool LoadQtTranslations(QApplication& app);

}  // namespace ui

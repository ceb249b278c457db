/*
 * Loads Qt's Russian base texts from Qt's own translations folder; the application is the
 * translator's parent and keeps it alive once installed.
 */
#include "ui/translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool LoadQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return app.installTranslator(translator);
}

}  // namespace ui

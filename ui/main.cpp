#include <QApplication>
#include <clocale>

#include "platform/termination_signals.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/texts.h"
#include "ui/translations.h"
#include "ui/window_prompts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The clock shows the time in the user's own format.
  std::setlocale(LC_TIME, "");
  // Captions stay exactly the window's own: no display name is appended.
  app.setApplicationName(ui::texts::kAppTitle);
  // Kept on the application like the classic program; nothing opens it.
  app.setProperty("helpFile", QStringLiteral("Помощь.hlp"));
  // Lets desktops match the window to its menu entry and icon.
  app.setDesktopFileName(QStringLiteral("org.rebrovik.Rebrovik"));
  // Every text a user reads is Russian, the stock dialogs' too, whatever the locale.
  ui::LoadQtTranslations(app);
  app.setWindowIcon(ui::WindowIcon());

  // Asked to end, the program quits as a close would, once the handler that
  // is running has finished; every dialog open at that moment is left.
  platform::TerminationSignals endSignals(&app);
  QObject::connect(&endSignals, &platform::TerminationSignals::received, &app,
                   [] { QCoreApplication::exit(0); });

  ui::WindowPrompts prompts;
  ui::MainWindow window(prompts);
  window.show();
  const QStringList args = app.arguments();
  if (args.size() > 1) window.OpenAtStart(args.at(1));
  return app.exec();
}

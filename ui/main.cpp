#include <QApplication>
#include <clocale>

#include "platform/prompts.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The clock shows the time in the user's own format.
  std::setlocale(LC_TIME, "");
  app.setApplicationName(platform::kAppTitle);
  // Kept on the application like the classic program; nothing opens it.
  app.setProperty("helpFile", QStringLiteral("Помощь.hlp"));
  // Lets desktops match the window to its menu entry and icon.
  app.setDesktopFileName(QStringLiteral("org.rebrovik.Rebrovik"));

  platform::QtPrompts prompts;
  ui::TForm1 form1(prompts);
  // The dialogs and message boxes show the main window's icon too.
  app.setWindowIcon(form1.windowIcon());
  ui::TForm2 form2(form1);
  form1.SetForm2(&form2);
  form1.show();
  return app.exec();
}

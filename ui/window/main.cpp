#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <clocale>
#include <optional>

#include "platform/termination_signals.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/icons.h"
#include "ui/window/command_line.h"
#include "ui/window/main_window.h"
#include "ui/window/window_start.h"

namespace {

// A standard stream closed by the caller keeps its number taken, so that no
// file the program opens (Qt's event descriptor, a library) becomes standard
// output; writing to it then fails, as writing to a closed one would.
void KeepStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int held = ::open("/dev/null", O_RDONLY);
      if (held >= 0 && held != fd) ::close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  KeepStandardStreams();
  const ui::Start how = ui::StartFor(argc, argv);
  if (how == ui::Start::Usage) return ui::ReportUsage();
  // Help, version, a conversion and the tree report need no display, and
  // none but a picture a platform: they run whatever the environment names.
  if (how == ui::Start::NoWindow) return ui::RunWithoutWindow(argc, argv);

  ui::WindowStart start(argc, argv);
  QApplication app(argc, argv);
  start.Started();
  // The clock shows the time in the user's own format.
  std::setlocale(LC_TIME, "");
  ui::SetUpApplication(app);
  // Kept on the application like the classic program; nothing opens it.
  app.setProperty("helpFile", QStringLiteral("Помощь.hlp"));
  // Lets desktops match the window to its menu entry and icon.
  app.setDesktopFileName(QStringLiteral(REBROVIK_APP_ID));

  ui::FileName file;
  if (const std::optional<int> status = ui::ParseWindowArguments(app, argc, argv, file)) {
    return *status;
  }

  app.setWindowIcon(ui::WindowIcon());
  // Asked to end, the program quits as a close would, once the handler that
  // is running has finished; every dialog open at that moment is left.
  platform::TerminationSignals endSignals(&app);
  bool ending = false;
  QObject::connect(&endSignals, &platform::TerminationSignals::received, &app, [&ending] {
    ending = true;
    QCoreApplication::exit(0);
  });

  ui::WindowPrompts prompts;
  ui::MainWindow window(prompts);
  window.KeepViewSettings(ui::kSettingsName);
  window.show();
  // The read runs while the window shows; a name no reader takes is refused
  // at once, and a signal while that box is up ends the program then and there.
  if (!file.IsEmpty()) window.OpenAtStart(file);
  if (ending) return 0;
  return app.exec();
}

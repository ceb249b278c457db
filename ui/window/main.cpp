#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/termination_signals.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/icons.h"
#include "ui/texts.h"
#include "ui/translations.h"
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
  // Help, version, a conversion and the tree report need no display: they
  // run on a platform without one whatever the environment names, and
  // Qt's own notes about it stay out of what they print.
  KeepStandardStreams();
  const ui::Start how = ui::StartFor(argc, argv);
  if (how == ui::Start::Usage) return ui::ReportUsage();
  const bool noWindow = how == ui::Start::NoWindow;
  if (noWindow) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  }
  // Without a window the platform is the one without a display, whatever
  // -platform names.
  std::vector<char*> args(argv, argv + argc);
  if (noWindow) {
    for (auto arg = args.begin() + 1; arg != args.end();) {
      const bool platform =
          std::strcmp(*arg, "-platform") == 0 || std::strcmp(*arg, "--platform") == 0;
      arg = platform ? args.erase(arg, std::min(arg + 2, args.end())) : arg + 1;
    }
  }
  int appArgc = static_cast<int>(args.size());
  args.push_back(nullptr);
  std::optional<ui::WindowStart> start;
  if (!noWindow) start.emplace(appArgc, args.data());
  QApplication app(appArgc, args.data());
  if (start) start->Started();
  // The clock shows the time in the user's own format.
  std::setlocale(LC_TIME, "");
  // Captions stay exactly the window's own: no display name is appended.
  app.setApplicationName(ui::texts::kAppTitle);
  app.setApplicationVersion(QStringLiteral(REBROVIK_VERSION));
  // Kept on the application like the classic program; nothing opens it.
  app.setProperty("helpFile", QStringLiteral("Помощь.hlp"));
  // Lets desktops match the window to its menu entry and icon.
  app.setDesktopFileName(QStringLiteral(REBROVIK_APP_ID));
  // Every text a user reads is Russian, the stock dialogs' too, whatever the locale.
  ui::LoadQtTranslations(app);

  ui::FileName file;
  if (const std::optional<int> status = ui::RunCommandLine(app, appArgc, args.data(), file))
    return *status;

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
  window.show();
  // The read runs while the window shows; a name no reader takes is refused
  // at once, and a signal while that box is up ends the program then and there.
  if (!file.IsEmpty()) window.OpenAtStart(file);
  if (ending) return 0;
  return app.exec();
}

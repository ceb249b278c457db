#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/prompts.h"
#include "ui/main_window.h"
#include "ui/texts.h"
#include "ui/window_prompts.h"

namespace ui {

namespace {

// Qt's own options, which the application object takes for itself and which
// leave the window to start.
constexpr const char* kQtOptions[] = {"platform",
                                      "platformpluginpath",
                                      "platformtheme",
                                      "plugin",
                                      "qwindowgeometry",
                                      "qwindowtitle",
                                      "qwindowicon",
                                      "display",
                                      "geometry",
                                      "title",
                                      "icon",
                                      "name",
                                      "style",
                                      "stylesheet",
                                      "session",
                                      "reverse",
                                      "widgetcount",
                                      "qmljsdebugger",
                                      "nograb",
                                      "dograb",
                                      "sync",
                                      "testability",
                                      "fontengine",
                                      "dialogs",
                                      "visual",
                                      "ncols",
                                      "cmap"};

// Every question has an answer of its own without a person: messages go to
// standard error, and no dialog is ever shown.
class StreamPrompts : public WindowPrompts {
 public:
  // Set by the first message and not cleared again, so one error or warning anywhere in the run is
  // enough to make a conversion exit with 1.
  bool failed = false;

  void Error(QWidget*, const QString& text) override { Report(text); }
  // The caption is dropped; just the text reaches standard error, one message to a line.
  void Warning(QWidget*, const QString&, const QString& text) override { Report(text); }
  std::optional<QString> SaveFileName(QWidget*, const QString&) override { return {}; }
  std::optional<QString> OpenFileName(QWidget*) override { return {}; }
  std::optional<QString> SavePictureName(QWidget*) override { return {}; }
  std::optional<QString> ImportFileName(QWidget*) override { return {}; }
  std::optional<QString> ExportFileName(QWidget*) override { return {}; }
  std::optional<QString> PathLength(QWidget*) override { return {}; }

 private:
  void Report(const QString& text) {
    failed = true;
    QTextStream(stderr) << text << '\n';
  }
};

// The positional arguments as their bytes stand in argv, which Qt's text of
// them does not keep; Qt's own options are gone from argv by now.
std::vector<FileName> FileArguments(int argc, char** argv) {
  std::vector<FileName> files;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!optionsEnded && std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
    } else if (optionsEnded || arg[0] != '-' || arg[1] == '\0') {
      files.push_back(FileName::FromBytes(arg));
    }
  }
  return files;
}

}  // namespace

// Any option but Qt's is ours, or a mistake that the parser reports: either
// way no window opens.
bool WantsNoWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // After "--" the rest are file names even if they begin with a dash, so the scan ends and the
    // window may start.
    if (std::strcmp(arg, "--") == 0) return false;
    // Skips file names, the separate values of Qt's options such as the "offscreen" of "-platform
    // offscreen", and a lone "-".
    if (arg[0] != '-' || arg[1] == '\0') continue;
    // One dash or two are taken alike, and a value after "=" is left out of the name:
    // "--platform=offscreen" gives "platform", length 8.
    const char* name = arg + (arg[1] == '-' ? 2 : 1);
    const char* equals = std::strchr(name, '=');
    const size_t length = equals ? static_cast<size_t>(equals - name) : std::strlen(name);
    bool qt = false;
    for (const char* option : kQtOptions) {
      // The lengths must match as well as the characters, or "stylesheet" would pass for "style"
      // and a mere prefix for a whole option.
      qt = qt || (std::strlen(option) == length && std::strncmp(name, option, length) == 0);
    }
    if (!qt) return true;
  }
  return false;
}

std::optional<int> RunCommandLine(const QApplication& app, int argc, char** argv, FileName& file) {
  QCommandLineParser parser;
  parser.setApplicationDescription(texts::kCommandLineDescription);
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption convert(QStringLiteral("convert"), texts::kConvertOption);
  const QCommandLineOption tree(QStringLiteral("tree"), texts::kTreeOption);
  parser.addOption(convert);
  parser.addOption(tree);
  parser.addPositionalArgument(QStringLiteral("FILE"), texts::kFileArgument,
                               QStringLiteral("[FILE]"));
  if (!parser.parse(app.arguments())) {
    QTextStream(stderr) << parser.errorText() << '\n';
    return 1;
  }
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    QTextStream(stdout) << parser.helpText();
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    QTextStream(stdout) << app.applicationName() << ' ' << app.applicationVersion() << '\n';
    return 0;
  }
  std::vector<FileName> files = FileArguments(argc, argv);
  if (files.size() != static_cast<size_t>(parser.positionalArguments().size())) {
    files.assign(parser.positionalArguments().begin(), parser.positionalArguments().end());
  }
  const bool converting = parser.isSet(convert), reporting = parser.isSet(tree);
  const size_t wanted = converting ? 2 : 1;
  if ((converting && reporting) || ((converting || reporting) && files.size() != wanted) ||
      files.size() > wanted) {
    QTextStream(stderr) << texts::kUsage << '\n';
    return 1;
  }
  if (!converting && !reporting) {
    if (!files.empty()) file = files.front();
    return std::nullopt;
  }

  // The window's own reading, writing and paint pass, in a window never shown.
  StreamPrompts prompts;
  MainWindow window(prompts);
  if (converting) {
    window.Convert(files[0], files[1]);
    return prompts.failed ? 1 : 0;
  }
  const std::optional<QString> report = window.TreeReport(files[0]);
  if (!report) return 1;
  QTextStream(stdout) << *report;
  return 0;
}

}  // namespace ui

#include "ui/window/command_line.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/errors.h"
#include "platform/prompts.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/texts.h"
#include "ui/window/main_window.h"

namespace ui {

namespace {

// Qt's own options (Qt 6.4 with its xcb platform), which the application
// object takes out of the arguments for itself and which leave the window
// to start. One that takes a value takes the next argument, whatever it is.
constexpr std::string_view kQtValueOptions[] = {"platform",        "platformpluginpath",
                                                "platformtheme",   "plugin",
                                                "qwindowgeometry", "qwindowtitle",
                                                "qwindowicon",     "geometry",
                                                "title",           "icon",
                                                "display",         "name",
                                                "visual",          "session",
                                                "style",           "stylesheet",
                                                "qmljsdebugger"};
constexpr std::string_view kQtFlags[] = {"reverse", "testability", "widgetcount", "nograb",
                                         "dograb",  "qdevel",      "qdebug"};
// Those that also take their value joined by '='.
constexpr std::string_view kQtJoinedValueOptions[] = {"style", "stylesheet", "qmljsdebugger"};

template <std::size_t N>
bool Among(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Writes all of the text and flushes it: output that did not reach its file
// (a full disk, a closed standard output) is an error, as with the core
// utilities, never a silent success.
int Print(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  errno = 0;
  if (std::fwrite(bytes.constData(), 1, bytes.size(), stdout) ==
          static_cast<std::size_t>(bytes.size()) &&
      std::fflush(stdout) == 0) {
    return 0;
  }
  const int error = errno != 0 ? errno : EIO;
  QTextStream(stderr) << texts::kStandardOutputFailed.arg(
                             QString::fromLocal8Bit(std::strerror(error)))
                      << '\n';
  return 1;
}

// Every question has an answer of its own without a person: messages go to
// standard error, and no dialog is ever shown.
class StreamPrompts : public WindowPrompts {
 public:
  bool failed = false;

  void Error(QWidget*, const QString& text) override { Report(text); }
  void Warning(QWidget*, const QString&, const QString& text) override { Report(text); }
  std::optional<QString> SaveFileName(QWidget*, const QString&) override { return {}; }
  std::optional<QString> OpenFileName(QWidget*) override { return {}; }
  std::optional<QString> SavePictureName(QWidget*) override { return {}; }
  std::optional<QString> ImportFileName(QWidget*) override { return {}; }
  std::optional<QString> ExportFileName(QWidget*) override { return {}; }
  std::optional<QString> PathLength(QWidget*) override { return {}; }
  // The window's dialogs are not this run's: their folder stays as it was.
  void FileTaken(const QString&) override {}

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
// way no window opens. Qt takes its options from anywhere, also after "--",
// and takes the next argument as the value of one even when it is ours
// ("-platform --tree" asks for a platform named "--tree"): a value missing,
// or one that looks like an option, can only be a mistake.
Start StartFor(int argc, char** argv) {
  bool ours = false, positionalOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") positionalOnly = true;
    if (arg.size() < 2 || arg[0] != '-') continue;
    const std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    const size_t equals = name.find('=');
    const bool joined =
        equals != std::string_view::npos && Among(kQtJoinedValueOptions, name.substr(0, equals));
    if (Among(kQtValueOptions, name)) {
      if (i + 1 == argc || argv[i + 1][0] == '-') return Start::Usage;
      ++i;
    } else if (!positionalOnly && !joined && !Among(kQtFlags, name)) {
      ours = true;
    }
  }
  return ours ? Start::NoWindow : Start::Window;
}

int ReportUsage() {
  QTextStream(stderr) << texts::kUsage << '\n';
  return 1;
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
    // It quotes the argument, which may hold anything.
    QTextStream(stderr) << QString::fromStdString(
                               model::Printable(parser.errorText().toStdString()))
                        << '\n';
    return 1;
  }
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    return Print(parser.helpText());
  }
  if (parser.isSet(QStringLiteral("version"))) {
    return Print(app.applicationName() + ' ' + app.applicationVersion() + '\n');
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
  return Print(*report);
}

}  // namespace ui

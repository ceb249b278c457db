#include "ui/window/command_line.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <variant>

#include "model/errors.h"
#include "model/spanning_tree.h"
#include "platform/prompts.h"
#include "ui/dialogs/tree_report.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/error_edge.h"
#include "ui/files/file_service.h"
#include "ui/files/formats.h"
#include "ui/texts.h"
#include "ui/translations.h"
#include "ui/window/main_window.h"

namespace ui {

namespace {

template <std::size_t N>
bool Among(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Qt's own options (Qt 6.4), which the application object takes out of the
// arguments for itself and which leave the window to start: those of every
// platform, and those only the xcb platform takes, which stay in the
// arguments of the platform without a display. One that takes a value takes
// the next argument, whatever it is.
constexpr std::string_view kQtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowtitle",       "qwindowicon",   "session",
    "style",           "stylesheet",         "qmljsdebugger"};
constexpr std::string_view kXcbValueOptions[] = {"geometry", "title", "icon",
                                                 "display",  "name",  "visual"};
constexpr std::string_view kQtFlags[] = {"reverse", "testability", "widgetcount", "qdevel",
                                         "qdebug"};
constexpr std::string_view kXcbFlags[] = {"nograb", "dograb"};
// Those that also take their value joined by '='.
constexpr std::string_view kQtJoinedValueOptions[] = {"style", "stylesheet", "qmljsdebugger"};

// An argument's option name, without its one or two dashes, as Qt reads it;
// empty for one that is no option.
std::string_view OptionName(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return {};
  return arg.substr(arg[1] == '-' ? 2 : 1);
}

bool TakesJoinedValue(std::string_view name) {
  const size_t equals = name.find('=');
  return equals != std::string_view::npos && Among(kQtJoinedValueOptions, name.substr(0, equals));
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
    } else if (!optionsEnded && std::strcmp(arg, "--method") == 0) {
      ++i;  // its value; Qt takes "-method" for five short options and refuses it
    } else if (optionsEnded || arg[0] != '-' || arg[1] == '\0') {
      files.push_back(FileName::FromBytes(arg));
    }
  }
  return files;
}

// What the arguments ask for, once help, the version and a mistake are
// answered.
struct Request {
  bool converting = false, reporting = false, kruskal = false;
  std::vector<FileName> files;
};

// The request, or the exit status of a run that is over.
std::variant<int, Request> Parse(const QCoreApplication& app, int argc, char** argv) {
  QCommandLineParser parser;
  parser.setApplicationDescription(texts::kCommandLineDescription);
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption convert(QStringLiteral("convert"), texts::kConvertOption);
  const QCommandLineOption tree(QStringLiteral("tree"), texts::kTreeOption);
  const QCommandLineOption method(QStringLiteral("method"), texts::kMethodOption,
                                  texts::kMethodValue);
  parser.addOption(convert);
  parser.addOption(tree);
  parser.addOption(method);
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
  const QString methodName = parser.value(method);
  if (parser.isSet(method) && (!parser.isSet(tree) || (methodName != QStringLiteral("prim") &&
                                                       methodName != QStringLiteral("kruskal")))) {
    return ReportUsage();
  }
  Request request{parser.isSet(convert), parser.isSet(tree),
                  methodName == QStringLiteral("kruskal"), FileArguments(argc, argv)};
  std::vector<FileName>& files = request.files;
  if (files.size() != static_cast<size_t>(parser.positionalArguments().size())) {
    files.assign(parser.positionalArguments().begin(), parser.positionalArguments().end());
  }
  const size_t wanted = request.converting ? 2 : 1;
  if ((request.converting && request.reporting) ||
      ((request.converting || request.reporting) && files.size() != wanted) ||
      files.size() > wanted) {
    return ReportUsage();
  }
  return request;
}

// A failure says what the window would have said, on standard error.
int Failed(const QString& message) {
  QTextStream(stderr) << platform::WithFullStop(message) << '\n';
  return 1;
}

int ReportTree(const FileName& in, bool kruskal) {
  model::Network network;
  if (const QString failure = FailureOf([&] { network = ReadNow(in); }); !failure.isNull()) {
    return Failed(failure);
  }
  if (!model::BuildSpanningTree(network)) {
    QTextStream(stderr) << texts::kNoTreeMessage << '\n';
    return 1;
  }
  return Print(kruskal ? KruskalReportText(model::KruskalSteps(network))
                       : TreeReportText(model::TreeOrder(network)));
}

// A picture is the drawing area's, drawn by the window's own paint pass in a
// window never shown, on the platform without a display.
int ConvertToPicture(const FileName& in, const FileName& out, int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetUpApplication(app);
  StreamPrompts prompts;
  MainWindow window(prompts);
  window.ConvertToPicture(in, out);
  return prompts.failed ? 1 : 0;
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
    const std::string_view name = OptionName(arg);
    if (Among(kQtValueOptions, name) || Among(kXcbValueOptions, name)) {
      if (i + 1 == argc || argv[i + 1][0] == '-') return Start::Usage;
      ++i;
    } else if (!positionalOnly && !TakesJoinedValue(name) && !Among(kQtFlags, name) &&
               !Among(kXcbFlags, name)) {
      ours = true;
    }
  }
  return ours ? Start::NoWindow : Start::Window;
}

int ReportUsage() {
  QTextStream(stderr) << texts::kUsage << '\n';
  return 1;
}

void SetUpApplication(QCoreApplication& app) {
  // Captions stay exactly the window's own: no display name is appended.
  app.setApplicationName(texts::kAppTitle);
  app.setApplicationVersion(QStringLiteral(REBROVIK_VERSION));
  // Every text a user reads is Russian, the stock dialogs' and the parser's
  // too, whatever the locale.
  LoadQtTranslations(app);
}

std::vector<char*> WithoutQtOptions(int argc, char** argv) {
  std::vector<char*> args(argv, argv + std::min(argc, 1));
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = OptionName(argv[i]);
    if (Among(kQtValueOptions, name)) {
      ++i;  // and its value
    } else if (!Among(kQtFlags, name) && !TakesJoinedValue(name)) {
      args.push_back(argv[i]);
    }
  }
  return args;
}

int RunWithoutWindow(int argc, char** argv) {
  // Qt's own notes stay out of what the options print.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  std::vector<char*> args = WithoutQtOptions(argc, argv);
  int appArgc = static_cast<int>(args.size());
  args.push_back(nullptr);
  Request request;
  {
    QCoreApplication app(appArgc, args.data());
    SetUpApplication(app);
    std::variant<int, Request> parsed = Parse(app, appArgc, args.data());
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    request = std::get<Request>(std::move(parsed));
    if (request.reporting) return ReportTree(request.files[0], request.kruskal);
    if (!request.converting) return ReportUsage();
    const FileName &in = request.files[0], &out = request.files[1];
    const NetworkFormat* network = nullptr;
    const QString failure = FailureOf([&] {
      network = ConversionTo(out);
      if (network != nullptr) WriteFileNow(out, network->format->write(ReadNow(in)));
    });
    if (!failure.isNull()) return Failed(failure);
    if (network != nullptr) return 0;
  }
  return ConvertToPicture(request.files[0], request.files[1], appArgc, args.data());
}

std::optional<int> ParseWindowArguments(const QCoreApplication& app, int argc, char** argv,
                                        FileName& file) {
  std::variant<int, Request> parsed = Parse(app, argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  // StartFor has seen no option of ours: at most a file to open.
  const Request& request = std::get<Request>(parsed);
  if (!request.files.empty()) file = request.files.front();
  return std::nullopt;
}

}  // namespace ui

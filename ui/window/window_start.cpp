#include "ui/window/window_start.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <unistd.h>

#include "ui/texts.h"

namespace ui {

namespace {

struct Note {
  QtMsgType type;
  QString text;
};
std::vector<Note> heldNotes;

[[noreturn]] void Explain() {
  const QByteArray x11 = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
  QString line = texts::kNoDisplay;
  if (!x11.isEmpty() || !wayland.isEmpty()) {
    line =
        texts::kDisplayUnavailable.arg(QString::fromLocal8Bit(!wayland.isEmpty() ? wayland : x11));
  }
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // The only fatal note while the platform starts is that none could.
  if (type == QtFatalMsg) Explain();
  heldNotes.push_back({type, text});
}

// Whether anything names a display or a platform: the environment, an
// argument, or a Wayland compositor's socket at its default name.
bool DisplayNamed(int argc, char** argv) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
        std::strncmp(argv[i], "-platform=", 10) == 0 ||
        std::strncmp(argv[i], "--platform=", 11) == 0) {
      return true;
    }
  }
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && ::access((runtime + "/wayland-0").constData(), F_OK) == 0;
}

}  // namespace

WindowStart::WindowStart(int argc, char** argv) {
  if (!DisplayNamed(argc, argv)) Explain();
  previous_ = qInstallMessageHandler(Hold);
}

WindowStart::~WindowStart() { Started(); }

void WindowStart::Started() {
  if (std::exchange(started_, true)) return;
  qInstallMessageHandler(previous_);
  const QMessageLogContext context;
  for (const Note& note : std::exchange(heldNotes, {})) {
    if (previous_ != nullptr) {
      previous_(note.type, context, note.text);
    } else {
      std::fprintf(stderr, "%s\n", note.text.toLocal8Bit().constData());
    }
  }
}

}  // namespace ui

#include "ui/window/window_start.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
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
// Qt may note from a thread of its own while the platform starts.
std::mutex notesMutex;
std::vector<Note> heldNotes;
// The platform the user named, if any: then it, not the display, is at fault.
QString namedPlatform;

[[noreturn]] void Explain() {
  const QByteArray x11 = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
  QString line = texts::kNoDisplay;
  if (!namedPlatform.isEmpty()) {
    line = texts::kPlatformUnavailable.arg(namedPlatform);
  } else if (!x11.isEmpty() || !wayland.isEmpty()) {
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
  const std::lock_guard lock(notesMutex);
  heldNotes.push_back({type, text});
}

// Whether anything names a display or a platform: the environment, an
// argument, or a Wayland compositor's socket at its default name.
// Qt takes -platform's value from the next argument only.
QString PlatformNamed(int argc, char** argv) {
  QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      named = QString::fromLocal8Bit(argv[i + 1]);
    }
  }
  return named;
}

bool DisplayNamed() {
  if (!namedPlatform.isEmpty()) return true;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  }
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && ::access((runtime + "/wayland-0").constData(), F_OK) == 0;
}

}  // namespace

WindowStart::WindowStart(int argc, char** argv) {
  namedPlatform = PlatformNamed(argc, argv);
  if (!DisplayNamed()) Explain();
  previous_ = qInstallMessageHandler(Hold);
}

WindowStart::~WindowStart() { Started(); }

void WindowStart::Started() {
  if (std::exchange(started_, true)) return;
  qInstallMessageHandler(previous_);
  const QMessageLogContext context;
  std::vector<Note> notes;
  {
    const std::lock_guard lock(notesMutex);
    notes = std::exchange(heldNotes, {});
  }
  for (const Note& note : notes) {
    if (previous_ != nullptr) {
      previous_(note.type, context, note.text);
    } else {
      std::fprintf(stderr, "%s\n", note.text.toLocal8Bit().constData());
    }
  }
}

}  // namespace ui

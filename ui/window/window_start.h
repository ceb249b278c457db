// Whether the window can start at all. Without a display Qt ends the program
// by an abort after its own notes; this says what is missing in one line
// and exits 1 instead.
#pragma once

#include <QtGlobal>

namespace ui {

// Held from just before the application object is made to just after:
// Qt's notes meanwhile are kept back, and given out as usual when the
// platform has started.
class WindowStart {
 public:
  // Without a display named, and no platform asked for, the line is said at
  // once: trying the platforms would add their own words to it.
  WindowStart(int argc, char** argv);
  ~WindowStart();
  WindowStart(const WindowStart&) = delete;
  WindowStart& operator=(const WindowStart&) = delete;

  // The platform has started.
  void Started();

 private:
  QtMessageHandler previous_ = nullptr;
  bool started_ = false;
};

}  // namespace ui

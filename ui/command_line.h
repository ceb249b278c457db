// The program run with options rather than for its window: help, version,
// converting a file between the formats of the table, the tree report. None
// of these needs a display.
#pragma once

#include <QApplication>
#include <optional>

#include "ui/file_name.h"

namespace ui {

// Whether the arguments ask for one of these; known before the application
// object is made, since it picks the platform.
bool WantsNoWindow(int argc, char** argv);

// Parses the arguments, argv as the application object left it. Runs the
// work of an option and gives its exit status; or gives none when the window
// is to start, with the file it is to open first, if any, in `file`.
std::optional<int> RunCommandLine(const QApplication& app, int argc, char** argv, FileName& file);

}  // namespace ui

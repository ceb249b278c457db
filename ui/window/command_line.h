// The program run with options rather than for its window: help, version,
// converting a file between the formats of the table, the tree report. None
// of these needs a display.
#pragma once

#include <QApplication>
#include <optional>

#include "ui/files/file_name.h"

namespace ui {

enum class Start { Window, NoWindow, Usage };

// Whether the arguments ask for one of these, or are a mistake that only
// the usage answers; known before the application object is made, since it
// picks the platform and takes Qt's own options out of the arguments.
Start StartFor(int argc, char** argv);

// The usage on standard error; gives the exit status.
int ReportUsage();

// Parses the arguments, argv as the application object left it. Runs the
// work of an option and gives its exit status; or gives none when the window
// is to start, with the file it is to open first, if any, in `file`.
std::optional<int> RunCommandLine(const QApplication& app, int argc, char** argv, FileName& file);

}  // namespace ui

// The program run with options rather than for its window: help, version,
// converting a file between the formats of the table, the tree report. None
// of these needs a display, and none but a picture's conversion a window,
// a font or a platform: they run on a core application.
#pragma once

#include <QCoreApplication>
#include <optional>
#include <vector>

#include "ui/files/file_name.h"

namespace ui {

enum class Start { Window, NoWindow, Usage };

// Whether the arguments ask for one of these, or are a mistake that only
// the usage answers; known before the application object is made, since it
// picks the platform and takes Qt's own options out of the arguments.
Start StartFor(int argc, char** argv);

// The usage on standard error; gives the exit status.
int ReportUsage();

// The names and translations every run's application object carries.
void SetUpApplication(QCoreApplication& app);

// The arguments with Qt's options taken out as the application object of the
// platform without a display takes them, and with -platform, which names no
// platform here; argv[0] first.
std::vector<char*> WithoutQtOptions(int argc, char** argv);

// Runs the work of the options and gives the exit status: on a core
// application, and on the platform without a display only for a picture.
int RunWithoutWindow(int argc, char** argv);

// Parses the window's arguments, argv as the application object left it:
// gives the exit status of a mistake, or none with the file the window is to
// open first, if any, in `file`.
std::optional<int> ParseWindowArguments(const QCoreApplication& app, int argc, char** argv,
                                        FileName& file);

}  // namespace ui

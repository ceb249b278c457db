// Without a window the program takes Qt's options out of its arguments
// itself, for a core application, which takes none: exactly those that the
// application object of the platform without a display takes, so the parser
// sees the arguments it saw when every run built one.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "ui/window/command_line.h"

namespace ui {
namespace {

using Arguments = std::vector<std::string>;

std::vector<char*> Pointers(Arguments& args) {
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return pointers;
}

Arguments Ours(Arguments args) {
  std::vector<char*> argv = Pointers(args);
  Arguments left;
  for (char* a : WithoutQtOptions(static_cast<int>(args.size()), argv.data())) left.push_back(a);
  return left;
}

// What a QApplication on the offscreen platform leaves of the arguments.
Arguments Qts(Arguments args) {
  std::vector<char*> argv = Pointers(args);
  int argc = static_cast<int>(args.size());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication app(argc, argv.data());
  return Arguments(argv.begin(), argv.begin() + argc);
}

class QtOptions : public ::testing::TestWithParam<Arguments> {};

TEST_P(QtOptions, GoAsTheApplicationWithoutADisplayTakesThem) {
  Arguments args = GetParam();
  args.insert(args.begin(), "rebrovik");
  EXPECT_EQ(Ours(args), Qts(args));
}

// Each of Qt's options in both its forms, those the xcb platform alone
// takes, values joined or not, and what is no option of Qt's.
INSTANTIATE_TEST_SUITE_P(
    Table, QtOptions,
    ::testing::Values(
        Arguments{"--version"}, Arguments{"-platformpluginpath", "/x", "--version"},
        Arguments{"--platformtheme", "t", "--tree", "a.rbv"}, Arguments{"-plugin", "p", "a.rbv"},
        Arguments{"-qwindowgeometry", "1x1", "-qwindowtitle", "t", "-qwindowicon", "i", "-v"},
        Arguments{"-session", "s", "--help"}, Arguments{"-session=s", "--help"},
        Arguments{"-style", "fusion", "--version"}, Arguments{"--style=fusion", "--version"},
        Arguments{"-stylesheet", "x.qss", "-stylesheet=y.qss", "--version"},
        Arguments{"-qmljsdebugger", "port:1", "--qmljsdebugger=port:2", "--version"},
        Arguments{"-reverse", "-testability", "-widgetcount", "-qdevel", "-qdebug", "--version"},
        Arguments{"--reverse", "--version"}, Arguments{"-reverse=1", "--version"},
        Arguments{"-geometry", "1x1", "-title", "t", "-icon", "i", "--version"},
        Arguments{"-display", ":5", "-name", "n", "-visual", "v", "--version"},
        Arguments{"-nograb", "-dograb", "--version"}, Arguments{"---style", "x", "--version"},
        Arguments{"--convert", "a.rbv", "--", "-reverse", "b.rbv"},
        Arguments{"--tree", "-", "--", "-style", "s"}, Arguments{"", "--version", ""},
        Arguments{"--bogus", "-x", "a b.rbv"}));

// -platform names no platform here: it goes with its value.
TEST(QtOptions, PlatformGoesWithItsValue) {
  EXPECT_EQ(Ours({"rebrovik", "-platform", "xcb", "--version", "--platform", "wayland"}),
            (Arguments{"rebrovik", "--version"}));
}

}  // namespace
}  // namespace ui

// Runs widget tests in a real QApplication on the offscreen platform, or on
// the one a run names in REBROVIK_TEST_PLATFORM (xcb, for an X server).
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
  // A run may name its platform (xcb, on an X server); otherwise a test may
  // name the offscreen platform's screens, and any other platform is replaced.
  const char* named = std::getenv("REBROVIK_TEST_PLATFORM");
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (named != nullptr) {
    setenv("QT_QPA_PLATFORM", named, 1);
  } else if (platform == nullptr || std::string_view(platform).substr(0, 9) != "offscreen") {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication app(argc, argv);
  // What the program keeps between runs goes to a folder of the tests' own.
  QStandardPaths::setTestModeEnabled(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

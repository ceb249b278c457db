// Runs widget tests in a real QApplication on the offscreen platform, or on
// the one a run names in REBROVIK_TEST_PLATFORM (xcb, for an X server).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* platform = std::getenv("REBROVIK_TEST_PLATFORM");
  setenv("QT_QPA_PLATFORM", platform != nullptr ? platform : "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

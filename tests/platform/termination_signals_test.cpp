#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "formats/file_io.h"

namespace platform {
namespace {

// Each signal that ends the program arrives in the event loop as a Qt signal,
// not as the end of the process.
TEST(TerminationSignals, ArriveInTheEventLoop) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TerminationSignals endSignals(nullptr);
    QSignalSpy spy(&endSignals, &TerminationSignals::received);
    ::raise(sig);
    ASSERT_TRUE(spy.wait(5000)) << "not seen within 5 s";
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), sig);
  }
}

// A signal that comes in the middle of a save is seen once the save is done:
// the file is whole and nothing is left beside it.
TEST(TerminationSignals, ASaveUnderWayFinishesFirst) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("net.rbv").toStdString();
  TerminationSignals endSignals(nullptr);
  QSignalSpy spy(&endSignals, &TerminationSignals::received);
  const std::string text(100'000, '7');
  formats::WriteFileSafely(path, text, [](int fd, const void* data, size_t size) -> ssize_t {
    static bool raised = false;
    if (!raised) {
      raised = true;
      ::raise(SIGTERM);
      return ::write(fd, data, size / 2);
    }
    return ::write(fd, data, size);
  });
  EXPECT_EQ(spy.size(), 0) << "announced inside the save";
  EXPECT_EQ(formats::ReadFileText(path), text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                          std::filesystem::directory_iterator()),
            1);
  ASSERT_TRUE(spy.wait(5000));
  EXPECT_EQ(spy.at(0).at(0).toInt(), SIGTERM);
}

}  // namespace
}  // namespace platform

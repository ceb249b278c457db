// The main of the benchmarks that need widgets: a QApplication on the
// offscreen platform, then Google Benchmark.
#include "bench/qt_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <utility>
#include <vector>

namespace bench {

namespace {
std::vector<std::function<void()>>& Releases() {
  static std::vector<std::function<void()>> releases;
  return releases;
}
}  // namespace

void BeforeTheApplicationEnds(std::function<void()> release) {
  Releases().push_back(std::move(release));
}

bool Until(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace bench

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Kept windows are statics, which would otherwise go after the application.
  for (auto& release : bench::Releases()) release();
  return 0;
}

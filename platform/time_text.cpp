#include "platform/time_text.h"

#include <ctime>

namespace platform {

QString TimeText(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, "%X", &local);
  return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(n));
}

int MsToNextSecond(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const auto intoSecond = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
  // A millisecond late rather than early, so the tick lands in the new second.
  return static_cast<int>(1000 - intoSecond.count()) + 1;
}

}  // namespace platform

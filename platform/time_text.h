// The clock's text and when to refresh it.
#pragma once

#include <QString>
#include <chrono>

namespace platform {

// The time of day in the user's locale's long time format.
QString TimeText(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Milliseconds from now to just past the next whole second.
int MsToNextSecond(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace platform

// What the benchmarks that need widgets share with their main.
#pragma once

#include <functional>

namespace bench {

// Widgets that a benchmark keeps for the whole run must go before the
// application object does; `release` runs once the benchmarks are done.
void BeforeTheApplicationEnds(std::function<void()> release);

// Runs the event loop until `done` holds, for at most ten seconds; whether it
// came to hold.
bool Until(const std::function<bool()>& done);

}  // namespace bench

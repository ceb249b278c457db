// What the tests of the exchange formats share: seeded random networks that
// reach the edges of what a network holds, and the check of a refusal.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "formats/network_file.h"
#include "model/errors.h"
#include "model/network.h"
#include "tests/model/network_print.h"

namespace model {

inline void PrintTo(model::Error::Kind kind, std::ostream* os) {
  *os << "kind " << static_cast<int>(kind);
}

}  // namespace model

namespace formats::testing {

// `n` vertices at positions from all over the signed 32-bit range, mostly
// inside the window; paths of lengths 1 to 2147483647, some marked.
inline model::Network RandomNetwork(std::uint32_t seed, int n) {
  std::mt19937 rng(seed);
  auto pick = [&](std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(low, high)(rng));
  };
  model::Network net;
  for (int i = 0; i < n; ++i) {
    switch (pick(0, 9)) {
      case 0:
        net.AddVertex({pick(INT32_MIN, INT32_MAX), pick(INT32_MIN, INT32_MAX)});
        break;
      case 1:
        net.AddVertex({pick(0, 1) ? INT32_MIN : INT32_MAX, pick(0, 1) ? INT32_MIN : INT32_MAX});
        break;
      default:
        net.AddVertex({pick(-15, 664), pick(-15, 447)});
    }
  }
  const int density = pick(0, 100);
  for (int i = 2; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      if (pick(1, 100) > density) continue;
      const model::Slot a = static_cast<model::Slot>(j), b = static_cast<model::Slot>(i);
      const int kind = pick(0, 3);
      net.SetLength(a, b,
                    kind == 0   ? INT32_MAX
                    : kind == 1 ? 1
                                : pick(1, kind == 2 ? 999 : INT32_MAX));
      if (pick(0, 3) == 0) net.MarkPath(a, b);
    }
  }
  return net;
}

// The .rbv text of a random network, as a file would hold it.
inline std::string RandomNetworkFile(std::uint32_t seed, int n) {
  return FormatNetwork(RandomNetwork(seed, n));
}

// A refusal as a test expects it: the kind, where, and what is quoted.
struct ExpectedRefusal {
  std::string file;
  model::Error::Kind kind;
  model::Place::What what;
  std::string id, source, target;
  int line;
  std::string text;
  std::int32_t earlier = 0, later = 0;
};

inline void ExpectRefusal(const ExpectedRefusal& want, const std::function<void()>& read) {
  SCOPED_TRACE(want.file);
  try {
    read();
    ADD_FAILURE() << "accepted";
  } catch (const model::Error& e) {
    EXPECT_EQ(e.kind(), want.kind);
    EXPECT_EQ(e.place().what, want.what);
    EXPECT_EQ(e.place().id, want.id);
    EXPECT_EQ(e.place().source, want.source);
    EXPECT_EQ(e.place().target, want.target);
    EXPECT_EQ(e.place().line, want.line);
    EXPECT_EQ(e.text(), want.text);
    EXPECT_EQ(e.earlierLength(), want.earlier);
    EXPECT_EQ(e.laterLength(), want.later);
  }
}

}  // namespace formats::testing

// Networks the tests and the benchmarks build again and again.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

#include "model/network.h"

namespace model::testing {

// Vertices in slots 1, 2, ... at these positions, then these paths put in
// order, then these marks.
inline Network Built(std::initializer_list<Position> vertices,
                     std::initializer_list<NetworkData::Pair> paths = {},
                     std::initializer_list<Pair> marks = {}) {
  Network net;
  for (const Position p : vertices) net.AddVertex(p);
  for (const NetworkData::Pair& p : paths) net.SetLength(p.from, p.to, p.length);
  for (const Pair& m : marks) net.MarkPath(m.a, m.b);
  return net;
}

// n vertices in slots 1..n, added as the New tool would, each `step` beyond
// the one before.
inline Network Numbered(int n, Position step = {10, 20}) {
  Network net;
  for (int i = 0; i < n; ++i) net.AddVertex({step.left * i, step.top * i});
  return net;
}

// The example of a network file: three vertices, each pair joined.
inline Network ThreeVertexExample() {
  return Built({{100, 50}, {250, 80}, {180, 200}}, {{1, 2, 7}, {1, 3, 4}, {2, 3, 12}});
}

// The text of a network file of n vertices at one place, without paths.
inline std::string VertexLines(int n, Position at) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text +=
        std::to_string(i) + " " + std::to_string(at.left) + " " + std::to_string(at.top) + "\r\n";
  }
  return text;
}

// The worst network a window holds: 99 vertices at random places inside the
// drawing area with every one of the 4,851 paths, the tree marked as a chain
// where asked.
inline Network CompleteNetwork(unsigned seed, bool tree) {
  Network net;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> x(0, 679 - 30), y(34, 462 - 30), length(1, 99999);
  for (int i = 0; i < kMaxSlots; ++i) {
    const int left = x(rng);
    net.AddVertex({left, y(rng)});
  }
  for (const Slot a : net.Slots()) {
    for (const Slot b : net.Slots()) {
      if (b < a) net.SetLength(a, b, length(rng));
    }
  }
  if (tree) {
    for (const Slot a : net.Slots()) {
      if (a > 1) net.MarkPath(a, static_cast<Slot>(a - 1));
    }
  }
  return net;
}

// Vertices on the window, just off it and anywhere in 32 bits; lengths of
// every size, some not paths at all; some tree marks.
inline Network ScatteredNetwork(unsigned seed) {
  Network net;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<int> nearby(-200, 900), kind(0, 9), vertices(2, kMaxSlots);
  const int count = vertices(rng);
  for (int i = 0; i < count; ++i) {
    const int k = kind(rng);
    const std::int32_t left = k < 6 ? nearby(rng) : any(rng);
    const std::int32_t top = k < 3 || k > 7 ? nearby(rng) : any(rng);
    net.AddVertex({left, top});
  }
  std::uniform_int_distribution<std::int32_t> digits(0, 9);
  for (int i = 1; i <= count; ++i) {
    for (int j = 1; j < i; ++j) {
      if (kind(rng) < 4) continue;
      std::int32_t length = 1;
      for (int d = digits(rng); d > 0; --d) length = length * 10 % 1'000'000'000 + digits(rng);
      if (kind(rng) == 0) length = -length;
      if (kind(rng) == 0) length = std::numeric_limits<std::int32_t>::max();
      net.SetLength(static_cast<Slot>(i), static_cast<Slot>(j), length);
      if (kind(rng) == 0) net.MarkPath(static_cast<Slot>(i), static_cast<Slot>(j));
    }
  }
  return net;
}

}  // namespace model::testing

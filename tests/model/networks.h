// Networks the tests and the benchmarks build again and again.
#pragma once

#include <initializer_list>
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

}  // namespace model::testing

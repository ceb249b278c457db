// The networks the benchmarks measure with: the worst one a window holds, 99
// vertices at random places inside the drawing area with every one of the
// 4,851 paths, and its tree marked where asked.
#pragma once

#include <random>

#include "model/network.h"

namespace bench {

inline model::Network CompleteNetwork(unsigned seed = 11, bool tree = false) {
  model::Network net;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> x(0, 679 - 30), y(34, 462 - 30), length(1, 99999);
  for (int i = 0; i < model::kMaxSlots; ++i) {
    const int left = x(rng);
    net.AddVertex({left, y(rng)});
  }
  for (const model::Slot a : net.Slots()) {
    for (const model::Slot b : net.Slots()) {
      if (b < a) net.SetLength(a, b, length(rng));
    }
  }
  if (tree) {
    for (const model::Slot a : net.Slots()) {
      if (a > 1) net.MarkPath(a, static_cast<model::Slot>(a - 1));
    }
  }
  return net;
}

}  // namespace bench

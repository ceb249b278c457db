// A plain circle and a store wired to it, for tests that need no window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/network_store.h"
#include "model/plain_circle.h"

namespace model::testing {

struct FakeCircle : PlainCircle {
  bool destroyed = false;
};

// Owns every circle it hands out, so a destroyed one can still be inspected.
struct FakeNetwork {
  NetworkStore store;
  std::vector<std::unique_ptr<FakeCircle>> circles;
  int invalidations = 0;

  FakeNetwork() {
    store.destroyCircle = [](Circle* c) { static_cast<FakeCircle*>(c)->destroyed = true; };
    store.invalidate = [this] { ++invalidations; };
  }

  FakeCircle* NewCircle(int left = 0, int top = 0) {
    circles.push_back(std::make_unique<FakeCircle>());
    circles.back()->left = left;
    circles.back()->top = top;
    return circles.back().get();
  }

  // n vertices in slots 1..n, added as the New tool would.
  void AddVertices(int n) {
    for (int i = 0; i < n; ++i) store.AddVertex(NewCircle(10 * i, 20 * i));
  }

  void SetPath(int i, int j, int length) {
    store.Lengths[i][j] = length;
    store.Lengths[j][i] = length;
  }

  FakeCircle* At(int slot) const { return static_cast<FakeCircle*>(store.Shapes[slot]); }
};

}  // namespace model::testing

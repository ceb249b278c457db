// Circles with no window behind them, for building networks without a display
// (benchmarks, the fuzz target, tests).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/network_store.h"

namespace model {

struct PlainCircle : Circle {
  int left = 0, top = 0;
  std::string name;

  PlainCircle() = default;
  PlainCircle(int l, int t) : left(l), top(t) {}
  int Left() const override { return left; }
  int Top() const override { return top; }
  std::string Name() const override { return name; }
  void SetName(const std::string& n) override { name = n; }
};

// A store together with the plain circles it refers to.
struct PlainNetwork {
  std::vector<std::unique_ptr<PlainCircle>> circles;
  NetworkStore store;

  PlainCircle* NewCircle(int left, int top) {
    circles.push_back(std::make_unique<PlainCircle>(left, top));
    return circles.back().get();
  }
};

}  // namespace model

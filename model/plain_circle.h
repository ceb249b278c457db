// A circle with no window behind it, for building networks without a display
// (benchmarks, the fuzz target, tests).
#pragma once

#include <string>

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

}  // namespace model

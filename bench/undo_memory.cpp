// What one undo step of each kind keeps, in heap bytes, on a 99-vertex
// complete network: the document's network is a fixed table, so what grows
// with the steps is the steps themselves. Counted by replacing operator new.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>

#include "formats/network_file.h"
#include "ui/document/network_document.h"
#include "ui/texts.h"

namespace {
std::atomic<long long> live{0};
}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size + 16);
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = size;
  live += static_cast<long long>(size);
  return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  char* base = static_cast<char*>(p) - 16;
  live -= static_cast<long long>(*reinterpret_cast<std::size_t*>(base));
  std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

model::Network Complete(int n, unsigned seed = 7) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> pos(0, 600), length(1, 1000);
  model::Network net;
  for (int i = 0; i < n; ++i) net.AddVertex({pos(rng), pos(rng)});
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      net.SetLength(static_cast<model::Slot>(i), static_cast<model::Slot>(j), length(rng));
    }
  }
  return net;
}

void Report(const char* kind, int vertices, const std::function<void(ui::NetworkDocument&)>& step) {
  constexpr int kSteps = 50;
  ui::NetworkDocument doc(nullptr);
  doc.Replace(Complete(vertices), ui::texts::kStepLoad);
  doc.UndoStack()->clear();
  const long long before = live;
  for (int i = 0; i < kSteps; ++i) step(doc);
  const int count = doc.UndoStack()->count();
  std::printf("| %s | %d | %.0f |\n", kind, count,
              count ? static_cast<double>(live - before) / count : 0.0);
}

}  // namespace

int main() {
  std::printf("| step (99-vertex complete network) | steps | bytes per step |\n|---|---|---|\n");
  int k = 0;
  Report("vertex placed", 49, [&](ui::NetworkDocument& d) {
    d.PlaceVertex({k, k});
    ++k;
  });
  Report("vertex moved", 99, [&](ui::NetworkDocument& d) {
    d.MoveVertex(static_cast<model::Slot>(1 + k % 99), {k, -k}, ui::texts::kStepMove);
    ++k;
  });
  Report("vertex deleted", 99, [](ui::NetworkDocument& d) { d.DeleteVertex(1); });
  Report("path length stored", 99, [&](ui::NetworkDocument& d) {
    d.SetLength(1, static_cast<model::Slot>(2 + k % 98), 5000 + k, ui::texts::kStepLength);
    ++k;
  });
  Report("tree built / cleared", 99, [](ui::NetworkDocument& d) {
    if (d.Network().HasTreeMarks()) {
      d.ClearTreeMarks();
    } else {
      d.BuildTree();
    }
  });
  Report("clear / file loaded", 99, [&](ui::NetworkDocument& d) {
    d.Replace(d.Network().Empty() ? Complete(99) : model::Network(), ui::texts::kStepClear);
  });
  // Another network of the same size each time, as when one full file is
  // opened over another: the step keeps both whole.
  Report("file loaded over a full network", 99, [&](ui::NetworkDocument& d) {
    d.Replace(Complete(99, static_cast<unsigned>(8 + k++)), ui::texts::kStepLoad);
  });
  std::printf("(a whole network value is %zu bytes)\n", sizeof(model::Network));
  return 0;
}

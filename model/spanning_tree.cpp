#include "model/spanning_tree.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace model {

namespace {

// A link from the tree to an outside vertex packed as (length, tree-side slot,
// outside slot), so that the smallest key is exactly the pair that scanning
// every tree-outside pair in slot order would pick: shortest first, then the
// lowest tree-side slot, then the lowest outside slot.
using LinkKey = std::uint64_t;
inline constexpr LinkKey kNoLink = std::numeric_limits<LinkKey>::max();

LinkKey Key(std::int32_t length, int from, int to) {
  return (static_cast<LinkKey>(length) << 16) | (static_cast<LinkKey>(from) << 8) |
         static_cast<LinkKey>(to);
}

// Watches nothing: the tree alone is wanted.
struct NoWatch {
  void operator()(const std::array<bool, kMaxSlots + 1>&, const TreeLink&) const {}
};

// Prim's method over the pairs that `usable` admits, in O(N²) with one key per
// outside vertex. Before each pick is taken, `watch` sees which slots are in
// the tree so far and the pick.
template <class Usable, class Watch = NoWatch>
std::vector<TreeLink> Grow(const Network& network, Usable usable, Watch watch = {}) {
  const int n = network.VertexCount();
  std::array<Slot, kMaxSlots> outside{};
  std::array<LinkKey, kMaxSlots> links{};
  int outsideCount = 0;
  for (int j = 2; j <= n; ++j) {
    outside[outsideCount] = static_cast<Slot>(j);
    links[outsideCount++] = kNoLink;
  }

  std::vector<TreeLink> picks;
  picks.reserve(outsideCount);
  std::array<bool, kMaxSlots + 1> inTree{};
  inTree[1] = true;
  Slot added = 1;
  while (outsideCount > 0) {
    const auto& row = network.Lengths(added);
    int pick = 0;
    for (int k = 0; k < outsideCount; ++k) {
      const Slot j = outside[k];
      const std::int32_t length = row[j];
      if (length > 0 && usable(added, j)) links[k] = std::min(links[k], Key(length, added, j));
      if (links[k] < links[pick]) pick = k;
    }
    if (links[pick] == kNoLink) break;
    const Slot from = static_cast<Slot>((links[pick] >> 8) & 0xFF);
    const Slot to = outside[pick];
    picks.push_back({from, to, network.Length(from, to)});
    watch(inTree, picks.back());
    inTree[to] = true;
    added = to;
    --outsideCount;
    outside[pick] = outside[outsideCount];
    links[pick] = links[outsideCount];
  }
  return picks;
}

// Union by the smaller root, so a piece's root is always its smallest slot.
class Forest {
 public:
  explicit Forest(int n) {
    for (int s = 0; s <= n; ++s) parent_[s] = static_cast<Slot>(s);
  }
  Slot Root(Slot s) {
    while (parent_[s] != s) s = parent_[s] = parent_[parent_[s]];
    return s;
  }
  // False when a and b are in one piece already.
  bool Join(Slot a, Slot b) {
    a = Root(a);
    b = Root(b);
    if (a == b) return false;
    parent_[std::max(a, b)] = std::min(a, b);
    return true;
  }

 private:
  std::array<Slot, kMaxSlots + 1> parent_{};
};

}  // namespace

bool BuildSpanningTree(Network& network) {
  network.ClearTreeMarks();
  const int n = network.VertexCount();
  if (n < 2) return false;
  const std::vector<TreeLink> picks = Grow(network, [](Slot, Slot) { return true; });
  if (static_cast<int>(picks.size()) != n - 1) return false;
  for (const TreeLink& link : picks) network.MarkPath(link.from, link.to);
  return true;
}

std::vector<TreeLink> TreeOrder(const Network& network) {
  return Grow(network, [&](Slot a, Slot b) { return network.TreeMark(a, b); });
}

std::vector<TreeStep> TreeSteps(const Network& network) {
  std::vector<TreeStep> steps;
  Grow(
      network, [](Slot, Slot) { return true; },
      [&](const std::array<bool, kMaxSlots + 1>& inTree, const TreeLink& pick) {
        TreeStep& step = steps.emplace_back();
        step.pick = pick;
        for (const Slot i : network.Slots()) {
          if (!inTree[i]) continue;
          for (const Slot j : network.Slots()) {
            const std::int32_t length = network.Length(i, j);
            if (!inTree[j] && length > 0) step.candidates.push_back({i, j, length});
          }
        }
      });
  return steps;
}

bool MarksAreTheTreeOf(const Network& network, const std::vector<TreeStep>& steps) {
  const size_t n = static_cast<size_t>(network.VertexCount());
  if (n < 2 || steps.size() != n - 1) return false;
  if (network.MarkedPairs().size() != steps.size()) return false;
  return std::all_of(steps.begin(), steps.end(),
                     [&](const TreeStep& s) { return network.TreeMark(s.pick.from, s.pick.to); });
}

std::vector<KruskalStep> KruskalSteps(const Network& network) {
  std::vector<KruskalStep> steps;
  for (const PathRef p : network.Paths()) steps.push_back({{p.lower, p.higher, p.length}});
  std::sort(steps.begin(), steps.end(), [](const KruskalStep& x, const KruskalStep& y) {
    const TreeLink &a = x.path, &b = y.path;
    return std::tie(a.length, a.from, a.to) < std::tie(b.length, b.from, b.to);
  });
  Forest forest(network.VertexCount());
  for (KruskalStep& step : steps) {
    step.taken = forest.Join(step.path.from, step.path.to);
    step.piece = forest.Root(step.path.from);
  }
  return steps;
}

std::vector<Slot> KruskalPieces(const Network& network, const std::vector<KruskalStep>& steps,
                                int examined) {
  const int n = network.VertexCount();
  Forest forest(n);
  for (int k = 0; k < examined; ++k) forest.Join(steps[k].path.from, steps[k].path.to);
  std::vector<Slot> pieces;
  for (int s = 1; s <= n; ++s) pieces.push_back(forest.Root(static_cast<Slot>(s)));
  return pieces;
}

}  // namespace model

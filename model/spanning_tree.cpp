#include "model/spanning_tree.h"

#include <algorithm>
#include <array>
#include <limits>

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

}  // namespace

bool BuildSpanningTree(NetworkStore& store) {
  const int n = store.VertexCount;
  store.ClearTreeMarks();

  // Outside vertices in any order, each with its cheapest known link.
  std::array<Slot, kMaxSlots> outside{};
  std::array<LinkKey, kMaxSlots> links{};
  int outsideCount = 0;
  for (int j = 2; j <= n; ++j) {
    outside[outsideCount] = static_cast<Slot>(j);
    links[outsideCount++] = kNoLink;
  }

  bool built = outsideCount > 0;
  int added = 1;
  while (outsideCount > 0) {
    const auto& row = store.Lengths[added];
    int pick = 0;
    for (int k = 0; k < outsideCount; ++k) {
      const int j = outside[k];
      const std::int32_t length = row[j];
      if (length > 0) links[k] = std::min(links[k], Key(length, added, j));
      if (links[k] < links[pick]) pick = k;
    }
    if (links[pick] == kNoLink) {
      built = false;
      break;
    }
    const int from = static_cast<int>((links[pick] >> 8) & 0xFF);
    const int to = outside[pick];
    store.TreeMarks[from][to] = 1;
    store.TreeMarks[to][from] = 1;
    added = to;
    --outsideCount;
    outside[pick] = outside[outsideCount];
    links[pick] = links[outsideCount];
  }

  if (!built) store.ClearTreeMarks();
  return built;
}

}  // namespace model

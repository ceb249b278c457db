// Minimum spanning tree grown from slot 1, recorded in the network's tree marks.
#pragma once

#include <cstdint>
#include <vector>

#include "model/network.h"

namespace model {

// One path of the tree as the builder took it: from the tree side to the
// vertex it brought in.
struct TreeLink {
  Slot from = 0, to = 0;
  std::int32_t length = 0;
  friend bool operator==(const TreeLink&, const TreeLink&) = default;
};

// Clears the marks, then marks the tree's paths and returns true; or leaves no
// mark and returns false when the vertices are not all reachable from slot 1
// through positive lengths (fewer than two vertices included). Among equal
// lengths the path met first in the order (tree-side slot, outside slot) wins.
bool BuildSpanningTree(Network& network);

// The marked paths in the order the builder takes them, each with its length
// now; stops where the marked paths no longer reach an outside vertex.
std::vector<TreeLink> TreeOrder(const Network& network);

// One growth step of the builder as it ran: every path it had to compare,
// joining a vertex of the tree so far to one outside it (tree side first,
// ordered by tree-side slot, then outside slot), and the one it took.
struct TreeStep {
  std::vector<TreeLink> candidates;
  TreeLink pick;
};

// The steps of building the tree of the whole network from slot 1; they stop
// where no path leads out of the tree, so a network without a spanning tree
// has fewer than VertexCount - 1.
std::vector<TreeStep> TreeSteps(const Network& network);

// Whether the marks are exactly the picks of the steps and the steps reach
// every vertex: the tree shown is the one a build of the network as it is now
// would mark, so its steps tell how that tree came about.
bool MarksAreTheTreeOf(const Network& network, const std::vector<TreeStep>& steps);

// Kruskal's method, shown beside the builder's: every path once, shortest
// first, then by the smaller slot, then by the larger, each taken unless it
// joins two vertices of one piece of the forest so far.
struct KruskalStep {
  TreeLink path;  // from the smaller slot
  bool taken = false;
  // The smallest slot of the piece that holds the path once it is examined.
  Slot piece = 0;
  friend bool operator==(const KruskalStep&, const KruskalStep&) = default;
};

std::vector<KruskalStep> KruskalSteps(const Network& network);

// The pieces of the forest after the first `examined` steps: for each slot
// from 1, the smallest slot of its piece, which names the piece as it grows.
std::vector<Slot> KruskalPieces(const Network& network, const std::vector<KruskalStep>& steps,
                                int examined);

}  // namespace model

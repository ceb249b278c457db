// Minimum spanning tree grown from slot 1, recorded in the store's tree marks.
#pragma once

#include "model/network_store.h"

namespace model {

// Marks the tree's paths in both directions and returns true, or clears the
// used block of marks and returns false when the vertices 1..VertexCount are
// not all reachable from slot 1 through positive lengths (fewer than two
// vertices included). Among equal lengths the path met first in the order
// (tree-side slot, outside slot) wins. Expects a compacted store.
bool BuildSpanningTree(NetworkStore& store);

}  // namespace model

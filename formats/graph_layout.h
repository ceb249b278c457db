// Where the circles of a graph that comes without positions go: spread out by
// graph distance (stress majorisation), every circle inside the drawing area
// below the tool bar and clear of every other. Deterministic: the same graph
// always gets the same layout.
#pragma once

#include <span>
#include <vector>

#include "model/network.h"

namespace formats {

// The least distance between two centres of a layout: a circle's width and a
// gap that keeps rims and labels apart.
inline constexpr int kLayoutSpacing = 40;

// Positions (circle corners) for slots 1..count joined by `paths` (slots
// 1..count, order and repeats do not matter).
std::vector<model::Position> GraphLayout(int count, std::span<const model::Pair> paths);

// Positions for `count` vertices evenly on a circle inside the drawing area
// below the tool bar, vertex 1 at the top, the rest clockwise.
std::vector<model::Position> CircleLayout(int count);

}  // namespace formats

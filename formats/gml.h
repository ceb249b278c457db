// GML, the graph format networkx, yEd and Gephi read and write: lists of
// keys and values, a network as its nodes and edges.
#pragma once

#include <string>
#include <string_view>

#include "model/network.h"

namespace formats {

// Lists may nest this deep; no network needs half of it.
inline constexpr int kMaxGmlDepth = 64;

// `graph [ directed 0 node [ id k label "k" x … y … graphics [ x … y … ] ]
// edge [ source … target … weight … tree 0|1 ] ]`: node k is slot k, x and y
// are the circle's centre in window pixels, every path written once.
std::string FormatGml(const model::Network& network);

// The first `graph` of the text, by GML's own grammar (# comments, strings
// with &#…; references): nodes in slot order with the positions from their
// x/y or graphics [x y], edges with their `weight` as length and `tree` as
// mark; `directed 1` is honoured (see ForeignGraph). Throws Error, naming the
// line or element, for what it cannot read or a network cannot hold.
model::Network ParseGml(std::string_view text);

}  // namespace formats

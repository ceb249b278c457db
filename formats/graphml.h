// GraphML, the XML graph format of yEd, Gephi and networkx: a network
// written as text and read with expat, in time linear in the file.
#pragma once

#include <string>
#include <string_view>

#include "model/network.h"

namespace formats {

// Bounds far above what GraphML files use (yEd's root carries about ten
// attributes, its elements nest about ten deep); a file beyond them is refused.
inline constexpr int kMaxXmlAttributes = 64;
inline constexpr int kMaxXmlDepth = 64;
// Distinct names of elements, attributes and namespace prefixes; yEd's
// files use about a hundred.
inline constexpr size_t kMaxXmlNames = 1024;
// expat is given the bytes in pieces of this size, large enough that its
// work per call is nothing beside the parse.
inline constexpr size_t kGraphmlPiece = size_t{64} << 10;

// Node k is slot k, id "nk", with data `label` (k), `x` and `y` (the circle's
// centre in window pixels, double); every path one undirected edge "ek"
// with `weight` (its length, long) and `tree` (boolean).
std::string FormatGraphml(const model::Network& network);

// The first graph of the document: nodes in slot order, placed by the data
// whose key's attr.name is x and y (any numeric type) or by yEd's
// y:Geometry (its centre), edges with `weight` as length and `tree` as mark,
// directed edges as ForeignGraph takes them. A document type may name the
// root and nothing more: one that declares anything or names an outside DTD
// is refused whole, and nothing outside the bytes given is ever read. Throws
// Error naming the element.
model::Network ParseGraphml(std::string_view bytes);

}  // namespace formats

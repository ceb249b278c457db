// GraphML, the XML graph format of yEd, Gephi and networkx: a network
// written with Qt's XML stream writer and read with its stream reader.
#pragma once

#include <string>
#include <string_view>

#include "model/network.h"

namespace ui {

// Node k is slot k, id "nk", with data `label` (k), `x` and `y` (the circle's
// centre in window pixels, double); every path one undirected edge "ek"
// with `weight` (its length, long) and `tree` (boolean).
std::string FormatGraphml(const model::Network& network);

// The first graph of the document: nodes in slot order, placed by the data
// whose key's attr.name is x and y (any numeric type) or by yEd's
// y:Geometry (its centre), edges with `weight` as length and `tree` as mark,
// directed edges as ForeignGraph takes them. No DTD is processed: a document
// that declares or uses an entity is refused whole, and nothing outside the
// bytes given is ever read. Throws model::Error naming the element.
model::Network ParseGraphml(std::string_view bytes);

}  // namespace ui

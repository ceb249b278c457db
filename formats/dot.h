// DOT, Graphviz's language: a network to draw with `neato -n2` exactly as
// the window shows it, or to hand to any tool that reads DOT.
#pragma once

#include <string>

#include "model/network.h"

namespace formats {

// An undirected `graph`: node k is slot k at pos="x,y!", the circle's centre
// with one window pixel as one point and y pointing up (so the drawing is the
// window's, shifted); every path an edge with its length as `label` and
// `weight`, tree paths in lime. No layout attribute that Graphviz warns about.
std::string FormatDot(const model::Network& network);

}  // namespace formats

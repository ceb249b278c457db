#include "formats/dot.h"

#include <cstdint>

#include "model/client_area.h"

namespace formats {

std::string FormatDot(const model::Network& network) {
  // Circles 30 points across with a 2-point outline, as the window draws them.
  std::string text =
      "graph rebrovik {\n"
      "  node [shape=circle, fixedsize=true, width=0.416667, height=0.416667, penwidth=2, "
      "style=filled, fillcolor=\"#A6CAF0\"];\n"
      "  edge [penwidth=2];\n";
  for (const model::Slot s : network.Slots()) {
    const model::Position p = network.PositionOf(s);
    // Measured up from the window's bottom edge, so a vertex inside the
    // window has a positive position.
    text += "  " + std::to_string(s) + " [pos=\"" + std::to_string(model::CentreOf(p.left)) + "," +
            std::to_string(model::kClientHeight - model::CentreOf(p.top)) + "!\"];\n";
  }
  for (const model::PathRef p : network.Paths()) {
    const std::string l = std::to_string(p.length);
    text += "  " + std::to_string(p.lower) + " -- " + std::to_string(p.higher) + " [label=\"" + l +
            "\", weight=" + l + (p.marked ? ", color=lime" : "") + "];\n";
  }
  text += "}\n";
  return text;
}

}  // namespace formats

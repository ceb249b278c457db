#include "model/dot.h"

#include <cstdint>

#include "model/client_area.h"

namespace model {

std::string FormatDot(const Network& network) {
  const int n = network.VertexCount();
  // Circles 30 points across with a 2-point outline, as the window draws them.
  std::string text =
      "graph rebrovik {\n"
      "  node [shape=circle, fixedsize=true, width=0.416667, height=0.416667, penwidth=2, "
      "style=filled, fillcolor=\"#A6CAF0\"];\n"
      "  edge [penwidth=2];\n";
  for (int i = 1; i <= n; ++i) {
    const Position p = network.PositionOf(static_cast<Slot>(i));
    // Measured up from the window's bottom edge, so a vertex inside the
    // window has a positive position.
    text += "  " + std::to_string(i) + " [pos=\"" + std::to_string(std::int64_t{p.left} + 15) +
            "," + std::to_string(std::int64_t{kClientHeight} - (std::int64_t{p.top} + 15)) +
            "!\"];\n";
  }
  for (int i = 2; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      const Slot a = static_cast<Slot>(j), b = static_cast<Slot>(i);
      const std::int32_t length = network.Length(a, b);
      if (length <= 0) continue;
      const std::string l = std::to_string(length);
      text += "  " + std::to_string(j) + " -- " + std::to_string(i) + " [label=\"" + l +
              "\", weight=" + l + (network.TreeMark(a, b) ? ", color=lime" : "") + "];\n";
    }
  }
  text += "}\n";
  return text;
}

}  // namespace model

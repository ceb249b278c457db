/*
 * Compares the whole DOT text of a three-vertex network with a fixed string, so a change in
 * spacing, order or attributes fails.
 */
#include "formats/dot.h"

#include <gtest/gtest.h>

#include "tests/model/networks.h"

namespace formats {
namespace {

TEST(Dot, WritesPinnedCentresWithYUpAndEveryPathOnce) {
  const model::Network net =
      model::testing::Built({{100, 50}, {-20, 600}, {INT32_MAX, INT32_MIN}},
                            {{1, 2, 7}, {3, 1, 2147483647}, {2, 3, -4}}, {{1, 3}});
  // A centre is Left + 15 and 462 - (Top + 15), so Top 50 gives 397; the third outgrows 32 bits.
  // Path 2-3 is left out for its negative length.
  EXPECT_EQ(FormatDot(net),
            "graph rebrovik {\n"
            "  node [shape=circle, fixedsize=true, width=0.416667, height=0.416667, penwidth=2, "
            "style=filled, fillcolor=\"#A6CAF0\"];\n"
            "  edge [penwidth=2];\n"
            "  1 [pos=\"115,397!\"];\n"
            "  2 [pos=\"-5,-153!\"];\n"
            "  3 [pos=\"2147483662,2147484095!\"];\n"
            "  1 -- 2 [label=\"7\", weight=7];\n"
            "  1 -- 3 [label=\"2147483647\", weight=2147483647, color=lime];\n"
            "}\n");
}

}  // namespace
}  // namespace formats

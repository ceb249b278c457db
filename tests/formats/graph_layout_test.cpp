/*
 * Checks the automatic layout through properties rather than fixed coordinates: circles inside the
 * window and apart, the same result for another order of paths, and recognisable shapes for known
 * graphs. Small builders make numbered graphs, and Graphs gathers ten of them, from a pair to 99
 * vertices, for the tests that should hold in general. Vertices count from 1 but layouts are
 * indexed from 0, so vertex v stands at index v - 1.
 */
#include "formats/graph_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "formats/foreign_graph.h"
#include "model/client_area.h"

namespace formats {
namespace {

struct Graph {
  std::string name;
  int count = 0;
  std::vector<model::Pair> paths;
};

model::Pair P(int a, int b) { return {static_cast<model::Slot>(a), static_cast<model::Slot>(b)}; }

Graph PathOf(int n) {
  Graph g{"path" + std::to_string(n), n, {}};
  for (int k = 1; k < n; ++k) g.paths.push_back(P(k, k + 1));
  return g;
}

// Needs n of at least 3: with 2 the closing pair would repeat the path's only one.
Graph CycleOf(int n) {
  Graph g = PathOf(n);
  g.name = "cycle" + std::to_string(n);
  g.paths.push_back(P(n, 1));
  return g;
}

Graph Petersen() {
  // networkx's numbering plus one: outer 1..5, inner 6..10, spokes k to k+5.
  Graph g{"petersen", 10, {}};
  // Each step adds one outer side, one inner chord and one spoke. For k = 4 these are 5 to 1, 10
  // to 7 and 5 to 10, the remainders closing both rings.
  for (int k = 0; k < 5; ++k) {
    g.paths.push_back(P(k + 1, (k + 1) % 5 + 1));
    g.paths.push_back(P(k + 6, (k + 2) % 5 + 6));
    g.paths.push_back(P(k + 1, k + 6));
  }
  return g;
}

Graph Complete(int n) {
  Graph g{"complete" + std::to_string(n), n, {}};
  for (int a = 1; a <= n; ++a) {
    for (int b = a + 1; b <= n; ++b) g.paths.push_back(P(a, b));
  }
  return g;
}

// Each vertex k > 1 hangs from a vertex before it, unevenly, as a fixed formula picks.
Graph TreeOf(int n) {
  Graph g{"tree" + std::to_string(n), n, {}};
  // The remainder lies between 0 and k - 2, so the parent lies between 1 and k - 1 and the graph
  // is one tree. Vertices 3, 4 and 5 hang from 2, 2 and 4.
  for (int k = 2; k <= n; ++k) g.paths.push_back(P((k * 7) % (k - 1) + 1, k));
  return g;
}

// Two components and a lone vertex: the pieces must not fall on each other.
Graph Pieces() {
  Graph g{"pieces", 9, {}};
  for (const model::Pair& p : CycleOf(4).paths) g.paths.push_back(p);
  // Gives the path 5 to 8; vertex 9 is in the count but in no path.
  for (int k = 5; k < 8; ++k) g.paths.push_back(P(k, k + 1));
  return g;
}

std::vector<Graph> Graphs() {
  return {PathOf(2),    PathOf(10), CycleOf(3), CycleOf(12), Petersen(),
          Complete(12), TreeOf(40), Pieces(),   TreeOf(99),  Complete(30)};
}

// Circles are of one size, so the distance between corners is also that between centres.
double CentreGap(model::Position a, model::Position b) {
  return std::hypot(a.left - b.left, a.top - b.top);
}

TEST(GraphLayout, EveryCircleLiesInsideBelowTheToolBarAndClearOfEveryOther) {
  for (const Graph& g : Graphs()) {
    SCOPED_TRACE(g.name);
    const std::vector<model::Position> layout = GraphLayout(g.count, g.paths);
    ASSERT_EQ(static_cast<int>(layout.size()), g.count);
    for (int k = 0; k < g.count; ++k) {
      EXPECT_GE(layout[k].left, 0) << k;
      EXPECT_LE(layout[k].left + model::kCircleSize, model::kClientWidth) << k;
      EXPECT_GE(layout[k].top, model::kToolBarHeight) << k;
      EXPECT_LE(layout[k].top + model::kCircleSize, model::kClientHeight) << k;
      for (int j = k + 1; j < g.count; ++j) {
        EXPECT_GE(CentreGap(layout[k], layout[j]), kLayoutSpacing) << k << " " << j;
      }
    }
  }
  static_assert(kLayoutSpacing > model::kCircleSize, "apart means more than touching");
}

TEST(GraphLayout, TheSameGraphGetsTheSameLayoutInWhateverOrderItsPathsCome) {
  // The copy is needed because the paths are reversed, turned round and given a duplicate below.
  // None of that changes the graph, so the layout must come out exactly equal.
  for (Graph g : Graphs()) {
    SCOPED_TRACE(g.name);
    const std::vector<model::Position> first = GraphLayout(g.count, g.paths);
    EXPECT_EQ(GraphLayout(g.count, g.paths), first);
    std::reverse(g.paths.begin(), g.paths.end());
    for (model::Pair& p : g.paths) std::swap(p.a, p.b);
    g.paths.push_back(g.paths.front());
    EXPECT_EQ(GraphLayout(g.count, g.paths), first);
  }
}

TEST(GraphLayout, APathLiesStraightAndACycleOnACircle) {
  const std::vector<model::Position> path = GraphLayout(10, PathOf(10).paths);
  // The path may run either way, so the first step sets the direction that the rest must keep.
  const bool rising = path[1].left > path[0].left;
  for (int k = 1; k < 10; ++k) {
    EXPECT_EQ(path[k].left > path[k - 1].left, rising) << k;
    EXPECT_NEAR(path[k].top, path[0].top, 2) << k;
  }

  const std::vector<model::Position> cycle = GraphLayout(12, CycleOf(12).paths);
  double midX = 0, midY = 0;
  // Averaging corners instead of centres shifts the middle by the same offset as the corners, so
  // the radius is unaffected. The tolerances of 3 leave room for whole-number positions.
  for (const model::Position& p : cycle) midX += p.left / 12.0, midY += p.top / 12.0;
  const double radius = std::hypot(cycle[0].left - midX, cycle[0].top - midY);
  EXPECT_GT(radius, 2 * kLayoutSpacing);
  for (int k = 0; k < 12; ++k) {
    EXPECT_NEAR(std::hypot(cycle[k].left - midX, cycle[k].top - midY), radius, 3) << k;
    EXPECT_NEAR(CentreGap(cycle[k], cycle[(k + 1) % 12]), CentreGap(cycle[0], cycle[1]), 3) << k;
  }
}

// Labels stand near the middles of their paths. On a circle the Petersen
// graph's five spokes are diameters, their labels all in the centre.
int LabelsOnEachOther(const std::vector<model::Position>& layout, const Graph& g) {
  std::vector<std::pair<double, double>> middles;
  for (const model::Pair& p : g.paths) {
    const model::Position a = layout[p.a - 1], b = layout[p.b - 1];
    middles.push_back({(a.left + b.left) / 2.0, (a.top + b.top) / 2.0});
  }
  int close = 0;
  for (size_t e = 0; e < middles.size(); ++e) {
    // Counts each pair once. Five middles in one spot make 5 * 4 / 2 = 10 pairs, the number
    // expected of the circle.
    for (size_t f = e + 1; f < middles.size(); ++f) {
      if (std::hypot(middles[e].first - middles[f].first, middles[e].second - middles[f].second) <
          20)
        ++close;
    }
  }
  return close;
}

TEST(GraphLayout, NoTwoPetersenLabelsFallOnEachOtherAsOnTheCircle) {
  const Graph g = Petersen();
  EXPECT_EQ(LabelsOnEachOther(CircleLayout(g.count), g), 10) << "the five diameters";
  EXPECT_EQ(LabelsOnEachOther(GraphLayout(g.count, g.paths), g), 0);
}

TEST(GraphLayout, VerticesWithoutPathsStandOnTheCircleWhileItHasRoom) {
  EXPECT_EQ(GraphLayout(5, {}), CircleLayout(5));
  EXPECT_TRUE(GraphLayout(0, {}).empty());
  // With 99 vertices only the spacing is required, not the circle.
  const std::vector<model::Position> many = GraphLayout(99, {});
  for (size_t k = 0; k < many.size(); ++k) {
    for (size_t j = k + 1; j < many.size(); ++j) {
      EXPECT_GE(CentreGap(many[k], many[j]), kLayoutSpacing) << k << " " << j;
    }
  }
}

TEST(GraphLayout, AnImportedGraphWithoutPositionsTakesIt) {
  ForeignGraph graph;
  const Graph g = Petersen();
  // Nodes are added in the order 1 to 10, and the final comparison relies on node k + 1 taking
  // slot k + 1.
  for (int k = 1; k <= g.count; ++k) graph.AddNode({std::to_string(k), k, {}});
  for (const model::Pair& p : g.paths) {
    ForeignGraph::Edge edge;
    edge.source = std::to_string(p.a);
    edge.target = std::to_string(p.b);
    edge.length = "1";
    graph.AddEdge(edge);
  }
  const model::Network net = graph.ToNetwork();
  const std::vector<model::Position> layout = GraphLayout(g.count, g.paths);
  for (int k = 0; k < g.count; ++k) {
    EXPECT_EQ(net.PositionOf(static_cast<model::Slot>(k + 1)), layout[k]) << k;
  }
}

}  // namespace
}  // namespace formats

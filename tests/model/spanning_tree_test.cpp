#include "model/spanning_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/model/network_print.h"
#include "tests/model/networks.h"

namespace model {

void PrintTo(const TreeLink& l, std::ostream* os) {
  *os << +l.from << "->" << +l.to << "=" << l.length;
}

namespace {

using Links = std::vector<TreeLink>;

Slot S(int slot) { return static_cast<Slot>(slot); }

using testing::Numbered;

// The plain procedure: per growth step one scan for the first usable pair and
// a second scan for a strictly shorter one, in (tree slot, outside slot) order.
// Returns the pairs in the order they were chosen, or nothing on failure.
Links TwoScanReference(const Network& net) {
  const int n = net.VertexCount();
  std::vector<bool> inTree(n + 2, false), outside(n + 2, false);
  for (int i = 1; i <= n; ++i) outside[i] = true;
  inTree[1] = true;
  outside[1] = false;
  Links chosen;
  if (n < 2) return {};
  for (;;) {
    bool found = false;
    int ci = 0, cj = 0;
    std::int32_t cl = 0;
    for (int i = 1; i <= n && !found; ++i) {
      if (!inTree[i]) continue;
      for (int j = 1; j <= n; ++j) {
        if (outside[j] && net.Length(S(i), S(j)) > 0) {
          ci = i, cj = j, cl = net.Length(S(i), S(j)), found = true;
          break;
        }
      }
    }
    if (!found) return {};
    for (int i = 1; i <= n; ++i) {
      if (!inTree[i]) continue;
      for (int j = 1; j <= n; ++j) {
        const std::int32_t l = net.Length(S(i), S(j));
        if (outside[j] && l > 0 && l < cl) ci = i, cj = j, cl = l;
      }
    }
    outside[cj] = false;
    inTree[cj] = true;
    chosen.push_back({S(ci), S(cj), cl});
    int remaining = 0;
    for (int j = 1; j <= n; ++j) remaining += outside[j] ? 1 : 0;
    if (remaining == 0) return chosen;
  }
}

void ExpectMarksExactly(const Network& net, const Links& links) {
  std::vector<std::vector<bool>> expected(net.VertexCount() + 1,
                                          std::vector<bool>(net.VertexCount() + 1, false));
  for (const TreeLink& l : links) expected[l.from][l.to] = expected[l.to][l.from] = true;
  for (int i = 1; i <= net.VertexCount(); ++i) {
    for (int j = 1; j <= net.VertexCount(); ++j) {
      EXPECT_EQ(net.TreeMark(S(i), S(j)), expected[i][j]) << i << "," << j;
    }
  }
  EXPECT_EQ(net.MarkedPairs().size(), links.size());
}

void MarkEverything(Network& net) {
  for (int i = 1; i <= net.VertexCount(); ++i) {
    for (int j = i + 1; j <= net.VertexCount(); ++j) net.MarkPath(S(i), S(j));
  }
}

struct TreeCase {
  const char* name;
  int vertices;
  std::vector<std::tuple<int, int, int>> paths;
  bool built;
  std::vector<std::pair<int, int>> tree;  // (tree side, vertex brought in) in build order

  friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }
};

class TreeCases : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeCases, BuildsOrFails) {
  const TreeCase& c = GetParam();
  Network net = Numbered(c.vertices);
  for (auto [i, j, len] : c.paths) net.SetLength(S(i), S(j), len);
  // Stale marks from an earlier build must never survive.
  MarkEverything(net);
  EXPECT_EQ(BuildSpanningTree(net), c.built);
  Links expected;
  for (auto [from, to] : c.tree) expected.push_back({S(from), S(to), net.Length(S(from), S(to))});
  ExpectMarksExactly(net, expected);
  EXPECT_EQ(net.HasTreeMarks(), c.built);
  EXPECT_EQ(TreeOrder(net), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TreeCases,
    ::testing::Values(
        TreeCase{"Empty", 0, {}, false, {}}, TreeCase{"OneVertex", 1, {}, false, {}},
        TreeCase{"TwoJoined", 2, {{1, 2, 5}}, true, {{1, 2}}},
        TreeCase{"TwoApart", 2, {}, false, {}},
        TreeCase{"PartialTreeCleared", 3, {{1, 2, 5}}, false, {}},
        TreeCase{"RootIsolated", 4, {{2, 3, 1}, {3, 4, 1}, {2, 4, 1}}, false, {}},
        TreeCase{"ZeroLengthIsNoPath", 3, {{1, 2, 3}, {2, 3, 0}}, false, {}},
        TreeCase{"NegativeIsNoPath", 2, {{1, 2, -4}}, false, {}},
        TreeCase{"SelfLengthIsNoPath", 2, {{1, 1, 4}, {2, 2, 4}}, false, {}},
        TreeCase{"EqualLengths", 3, {{1, 2, 5}, {1, 3, 5}, {2, 3, 5}}, true, {{1, 2}, {1, 3}}},
        TreeCase{"TieAcrossTreeVertices",
                 4,
                 {{1, 2, 1}, {1, 4, 4}, {2, 3, 4}},
                 true,
                 {{1, 2}, {1, 4}, {2, 3}}},
        TreeCase{"ShorterLaterLink",
                 4,
                 {{1, 2, 9}, {1, 3, 2}, {3, 2, 1}, {2, 4, 3}},
                 true,
                 {{1, 3}, {3, 2}, {2, 4}}},
        TreeCase{"LongestLength",
                 3,
                 {{1, 2, 2147483647}, {1, 3, 2147483647}, {2, 3, 2147483646}},
                 true,
                 {{1, 2}, {2, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanningTree, SecondBuildStartsFromClearedMarks) {
  Network net = Numbered(3);
  net.SetLength(1, 2, 1);
  net.SetLength(2, 3, 1);
  net.SetLength(1, 3, 5);
  ASSERT_TRUE(BuildSpanningTree(net));
  net.SetLength(1, 3, 0);
  net.SetLength(1, 2, 0);
  net.SetLength(1, 3, 1);
  ASSERT_TRUE(BuildSpanningTree(net));
  ExpectMarksExactly(net, {{1, 3, 1}, {3, 2, 1}});
}

// Ties everywhere: worked through by hand, the builder takes 1-2 (3, lowest
// outside slot among the three 3s from slot 1), then 2-4 (1), then 4-3 (1,
// tree side 4 being the only one with a 1 to slot 3), and last 1-5 (3, slot 1
// being the lowest tree side of the three 3s to slot 5).
Network TiedFixture() {
  Network net = Numbered(5);
  for (auto [a, b, l] :
       {std::tuple{1, 2, 3}, {1, 3, 3}, {2, 4, 1}, {3, 4, 1}, {4, 5, 3}, {2, 5, 3}, {1, 5, 3}}) {
    net.SetLength(S(a), S(b), l);
  }
  return net;
}

TEST(TreeOrder, ListsThePicksInBuildOrder) {
  Network net = TiedFixture();
  ASSERT_TRUE(BuildSpanningTree(net));
  const Links expected{{1, 2, 3}, {2, 4, 1}, {4, 3, 1}, {1, 5, 3}};
  EXPECT_EQ(TreeOrder(net), expected);
  EXPECT_EQ(TwoScanReference(net), expected);
  ExpectMarksExactly(net, expected);
}

TEST(TreeOrder, IsEmptyWithoutMarks) {
  EXPECT_TRUE(TreeOrder(Network()).empty());
  Network net = TiedFixture();
  EXPECT_TRUE(TreeOrder(net).empty()) << "never built";
  ASSERT_TRUE(BuildSpanningTree(net));
  net.ClearTreeMarks();
  EXPECT_TRUE(TreeOrder(net).empty()) << "marks cleared";
  net.SetLength(1, 2, 0);
  net.SetLength(1, 3, 0);
  net.SetLength(1, 5, 0);
  EXPECT_FALSE(BuildSpanningTree(net));
  EXPECT_TRUE(TreeOrder(net).empty()) << "failed build";
}

TEST(TreeOrder, GivesLengthsAsTheyAreNowAndStopsAtABreak) {
  Network net = TiedFixture();
  ASSERT_TRUE(BuildSpanningTree(net));
  net.SetLength(1, 5, 8);
  EXPECT_EQ(TreeOrder(net), (Links{{1, 2, 3}, {2, 4, 1}, {4, 3, 1}, {1, 5, 8}}));
  // Without 2-4 the marked paths reach 5 but no longer 4 and 3.
  net.SetLength(2, 4, 0);
  EXPECT_EQ(TreeOrder(net), (Links{{1, 2, 3}, {1, 5, 8}}));
}

// The builder must choose exactly the pairs of the plain procedure; with few
// distinct lengths there are many equal-weight trees, so any other tie order
// shows up as different marks.
TEST(SpanningTree, MatchesTwoScanProcedureOnRandomNetworks) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 4000; ++round) {
    const int n = std::uniform_int_distribution<int>(0, round < 3000 ? 12 : 99)(rng);
    Network net = Numbered(n);
    const int density = std::uniform_int_distribution<int>(0, 100)(rng);
    const int maxLength = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int i = 1; i <= n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        if (std::uniform_int_distribution<int>(0, 99)(rng) >= density) continue;
        // Few distinct values force ties; zero and negative act as no path.
        net.SetLength(S(i), S(j), std::uniform_int_distribution<int>(-1, maxLength)(rng));
      }
    }
    const Network unmarked = net;
    const Links expected = TwoScanReference(net);
    const bool built = BuildSpanningTree(net);
    ASSERT_EQ(built, !expected.empty()) << "round " << round << " n " << n;
    ExpectMarksExactly(net, expected);
    EXPECT_EQ(TreeOrder(net), expected);
    net.ClearTreeMarks();
    EXPECT_EQ(net, unmarked) << "the builder changes nothing but marks";
    if (::testing::Test::HasFailure()) FAIL() << "round " << round;
  }
}

// A small network with ties, step by step: the candidates of each step in
// the builder's order, the pick the shortest with the lower-numbered
// tree side, then outside vertex, among equals.
TEST(TreeSteps, ShowEachStepsCandidatesAndPick) {
  Network net = Numbered(5);
  net.SetLength(S(1), S(2), 5);
  net.SetLength(S(2), S(3), 3);
  net.SetLength(S(2), S(4), 3);
  net.SetLength(S(4), S(5), 2);
  net.SetLength(S(1), S(3), 9);
  const std::vector<TreeStep> steps = TreeSteps(net);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].candidates, (Links{{1, 2, 5}, {1, 3, 9}}));
  EXPECT_EQ(steps[0].pick, (TreeLink{1, 2, 5}));
  EXPECT_EQ(steps[1].candidates, (Links{{1, 3, 9}, {2, 3, 3}, {2, 4, 3}}));
  EXPECT_EQ(steps[1].pick, (TreeLink{2, 3, 3})) << "the tie goes to the lower outside slot";
  EXPECT_EQ(steps[2].candidates, (Links{{2, 4, 3}}));
  EXPECT_EQ(steps[3].candidates, (Links{{4, 5, 2}}));
  EXPECT_TRUE(TreeSteps(Numbered(1)).empty());
  Network apart = Numbered(3);
  apart.SetLength(S(1), S(2), 4);
  ASSERT_EQ(TreeSteps(apart).size(), 1u) << "no path leaves the tree {1, 2}";
}

// On random networks of up to 99 vertices, every step's candidates are
// exactly the paths between the tree so far and the rest, its pick the least
// of them by (length, tree slot, outside slot), and the picks the tree the
// button marks.
TEST(TreeSteps, AgreeWithTheBuilderOnRandomNetworks) {
  std::mt19937 rng(20261224);
  for (int round = 0; round < 300; ++round) {
    const int n = std::uniform_int_distribution<int>(2, 99)(rng);
    Network net = Numbered(n);
    const int density = std::uniform_int_distribution<int>(5, 100)(rng);
    const int maxLength = std::uniform_int_distribution<int>(1, 8)(rng);
    for (int i = 1; i <= n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        if (std::uniform_int_distribution<int>(0, 99)(rng) < density) {
          net.SetLength(S(i), S(j), std::uniform_int_distribution<int>(-1, maxLength)(rng));
        }
      }
    }
    const std::vector<TreeStep> steps = TreeSteps(net);
    std::vector<bool> inTree(n + 1, false);
    inTree[1] = true;
    Links picks;
    for (const TreeStep& step : steps) {
      Links expected;
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
          if (inTree[i] && !inTree[j] && net.Length(S(i), S(j)) > 0) {
            expected.push_back({S(i), S(j), net.Length(S(i), S(j))});
          }
        }
      }
      ASSERT_EQ(step.candidates, expected) << "round " << round << " step " << picks.size() + 1;
      const auto least = std::min_element(expected.begin(), expected.end(), [](auto x, auto y) {
        return std::tie(x.length, x.from, x.to) < std::tie(y.length, y.from, y.to);
      });
      ASSERT_EQ(step.pick, *least) << "round " << round << " step " << picks.size() + 1;
      inTree[step.pick.to] = true;
      picks.push_back(step.pick);
    }
    Network built = net;
    const bool found = BuildSpanningTree(built);
    EXPECT_EQ(found, static_cast<int>(steps.size()) == n - 1) << "round " << round;
    if (found) ExpectMarksExactly(built, picks);
    if (::testing::Test::HasFailure()) FAIL() << "round " << round;
  }
}

// The marks a build leaves are its steps' tree until an edit would make a
// build pick otherwise; where the vertices stand does not count.
TEST(TreeSteps, TellWhetherTheMarksAreTheirTree) {
  struct Case {
    const char* what;
    std::function<void(Network&)> edit;
    bool theirs;
  };
  const Case cases[] = {
      {"as built", [](Network&) {}, true},
      {"a vertex moved",
       [](Network& n) {
         n.MoveVertex(S(3), {400, 7});
       },
       true},
      {"a longer path added", [](Network& n) { n.SetLength(S(1), S(4), 50); }, true},
      {"a tree path made longer, still the one taken",
       [](Network& n) { n.SetLength(S(1), S(2), 6); }, true},
      {"a shorter path added", [](Network& n) { n.SetLength(S(1), S(4), 1); }, false},
      {"a tree path made longer than another way", [](Network& n) { n.SetLength(S(2), S(3), 9); },
       false},
      {"a vertex added, outside the marks",
       [](Network& n) {
         n.SetLength(S(n.AddVertex({0, 0})), S(1), 3);
       },
       false},
      {"marks cleared", [](Network& n) { n.ClearTreeMarks(); }, false},
      {"a mark more than the tree", [](Network& n) { n.MarkPath(S(1), S(3)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Network net = Numbered(4);
    net.SetLength(S(1), S(2), 2);
    net.SetLength(S(2), S(3), 3);
    net.SetLength(S(3), S(4), 4);
    net.SetLength(S(1), S(3), 7);
    ASSERT_TRUE(BuildSpanningTree(net));
    c.edit(net);
    EXPECT_EQ(MarksAreTheTreeOf(net, TreeSteps(net)), c.theirs);
  }
  for (const int n : {0, 1}) {
    Network small = Numbered(n);
    EXPECT_FALSE(MarksAreTheTreeOf(small, TreeSteps(small))) << n << " vertices have no tree";
  }
  Network apart = Numbered(3);
  apart.SetLength(S(1), S(2), 4);
  apart.MarkPath(S(1), S(2));
  EXPECT_FALSE(MarksAreTheTreeOf(apart, TreeSteps(apart))) << "the steps stop short of vertex 3";
}

}  // namespace
}  // namespace model

namespace model {
namespace {

// Kruskal's steps on random networks with ties, gaps and no-paths, against a
// forest kept here as a label per vertex (the smallest slot of its piece),
// relabelled in full on every join.
TEST(KruskalSteps, ExamineEveryPathInOrderAndTakeWhatJoinsTwoPieces) {
  std::mt19937 rng(20270103);
  for (int round = 0; round < 600; ++round) {
    const int n = std::uniform_int_distribution<int>(0, round < 500 ? 10 : 99)(rng);
    Network net = testing::Numbered(n);
    const int density = std::uniform_int_distribution<int>(0, 100)(rng);
    const int maxLength = std::uniform_int_distribution<int>(1, 5)(rng);
    std::vector<std::tuple<std::int32_t, int, int>> paths;
    for (int i = 1; i <= n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        if (std::uniform_int_distribution<int>(0, 99)(rng) >= density) continue;
        const int length = std::uniform_int_distribution<int>(-1, maxLength)(rng);
        net.SetLength(static_cast<Slot>(i), static_cast<Slot>(j), length);
        if (length > 0) paths.emplace_back(length, i, j);
      }
    }
    std::sort(paths.begin(), paths.end());
    const std::vector<KruskalStep> steps = KruskalSteps(net);
    ASSERT_EQ(steps.size(), paths.size()) << "round " << round;

    std::vector<Slot> label(n);
    for (int s = 0; s < n; ++s) label[s] = static_cast<Slot>(s + 1);
    EXPECT_EQ(KruskalPieces(net, steps, 0), label);
    std::int64_t total = 0;
    int taken = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
      const auto [length, i, j] = paths[k];
      const KruskalStep& step = steps[k];
      EXPECT_EQ(step.path, (TreeLink{static_cast<Slot>(i), static_cast<Slot>(j), length}));
      const Slot a = label[i - 1], b = label[j - 1];
      EXPECT_EQ(step.taken, a != b) << "step " << k + 1;
      if (a != b) {
        for (Slot& l : label) {
          if (l == std::max(a, b)) l = std::min(a, b);
        }
        total += length;
        ++taken;
      }
      EXPECT_EQ(step.piece, label[i - 1]);
      EXPECT_EQ(KruskalPieces(net, steps, static_cast<int>(k + 1)), label) << "after " << k + 1;
    }
    // A tree exactly when the builder finds one, and as short.
    Network built = net;
    const bool connected = BuildSpanningTree(built);
    EXPECT_EQ(connected, n >= 2 && taken == n - 1);
    if (connected) {
      std::int64_t prim = 0;
      for (const TreeLink& l : TreeOrder(built)) prim += l.length;
      EXPECT_EQ(total, prim);
    }
    if (::testing::Test::HasFailure()) FAIL() << "round " << round << " n " << n;
  }
}

// Equal lengths meet by the smaller slot, then the larger; the path that would
// close a cycle is passed over and joins nothing.
TEST(KruskalSteps, SettleTiesBySmallerThenLargerSlot) {
  Network net = testing::Numbered(4);
  net.SetLength(3, 4, 2);
  net.SetLength(2, 3, 2);
  net.SetLength(1, 4, 2);
  net.SetLength(2, 4, 1);
  net.SetLength(1, 2, 3);
  const std::vector<KruskalStep> expected = {{{2, 4, 1}, true, 2},
                                             {{1, 4, 2}, true, 1},
                                             {{2, 3, 2}, true, 1},
                                             {{3, 4, 2}, false, 1},
                                             {{1, 2, 3}, false, 1}};
  EXPECT_EQ(KruskalSteps(net), expected);
  EXPECT_EQ(KruskalPieces(net, expected, 1), (std::vector<Slot>{1, 2, 3, 2}));
  EXPECT_EQ(KruskalPieces(net, expected, 2), (std::vector<Slot>{1, 1, 3, 1}));
}

}  // namespace
}  // namespace model

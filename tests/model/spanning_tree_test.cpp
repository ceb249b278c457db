#include "model/spanning_tree.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "tests/model/fake_circle.h"

namespace model {
namespace {

using testing::FakeNetwork;
using Pair = std::pair<int, int>;

// The plain procedure: per growth step one scan for the first usable pair and
// a second scan for a strictly shorter one, in (tree slot, outside slot) order.
// Returns the pairs in the order they were chosen, or nothing on failure.
std::vector<Pair> TwoScanReference(const NetworkStore& s) {
  const int n = s.VertexCount;
  std::vector<bool> inTree(n + 2, false), outside(n + 2, false);
  for (int i = 1; i <= n; ++i) outside[i] = true;
  inTree[1] = true;
  outside[1] = false;
  std::vector<Pair> chosen;
  for (;;) {
    bool found = false;
    int ci = 0, cj = 0;
    std::int32_t cl = 0;
    for (int i = 1; i <= n && !found; ++i) {
      if (!inTree[i]) continue;
      for (int j = 1; j <= n; ++j) {
        if (outside[j] && s.Lengths[i][j] > 0) {
          ci = i, cj = j, cl = s.Lengths[i][j], found = true;
          break;
        }
      }
    }
    if (!found) return {};
    for (int i = 1; i <= n; ++i) {
      if (!inTree[i]) continue;
      for (int j = 1; j <= n; ++j) {
        if (outside[j] && s.Lengths[i][j] > 0 && s.Lengths[i][j] < cl) {
          ci = i, cj = j, cl = s.Lengths[i][j];
        }
      }
    }
    outside[cj] = false;
    inTree[cj] = true;
    chosen.emplace_back(ci, cj);
    int remaining = 0;
    for (int j = 1; j <= n; ++j) remaining += outside[j] ? 1 : 0;
    if (remaining == 0) return chosen;
  }
}

void ExpectMarksExactly(const NetworkStore& s, const std::vector<Pair>& pairs) {
  NetworkStore::MarkMatrix expected{};
  for (auto [i, j] : pairs) expected[i][j] = expected[j][i] = 1;
  for (int i = 1; i <= s.VertexCount; ++i) {
    for (int j = 1; j <= s.VertexCount; ++j) {
      EXPECT_EQ(s.TreeMarks[i][j], expected[i][j]) << i << "," << j;
    }
  }
}

struct TreeCase {
  const char* name;
  int vertices;
  std::vector<std::tuple<int, int, int>> paths;
  bool built;
  std::vector<Pair> tree;

  friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }
};

class TreeCases : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeCases, BuildsOrFails) {
  const TreeCase& c = GetParam();
  FakeNetwork net;
  net.AddVertices(c.vertices);
  for (auto [i, j, len] : c.paths) net.SetPath(i, j, len);
  // Stale marks from an earlier build must never survive.
  for (int i = 1; i <= c.vertices; ++i) {
    for (int j = 1; j <= c.vertices; ++j) net.store.TreeMarks[i][j] = i != j;
  }
  EXPECT_EQ(BuildSpanningTree(net.store), c.built);
  ExpectMarksExactly(net.store, c.tree);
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
                 {{1, 3}, {3, 2}, {2, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanningTree, LeavesMarksOutsideTheBlockAlone) {
  FakeNetwork net;
  net.AddVertices(2);
  net.SetPath(1, 2, 1);
  net.store.TreeMarks[50][60] = 1;
  EXPECT_TRUE(BuildSpanningTree(net.store));
  EXPECT_EQ(net.store.TreeMarks[50][60], 1);
}

TEST(SpanningTree, SecondBuildStartsFromClearedMarks) {
  FakeNetwork net;
  net.AddVertices(3);
  net.SetPath(1, 2, 1);
  net.SetPath(2, 3, 1);
  net.SetPath(1, 3, 5);
  ASSERT_TRUE(BuildSpanningTree(net.store));
  net.SetPath(1, 3, 0);
  net.SetPath(1, 2, 0);
  net.SetPath(1, 3, 1);
  ASSERT_TRUE(BuildSpanningTree(net.store));
  ExpectMarksExactly(net.store, {{1, 3}, {3, 2}});
}

// The builder must choose exactly the pairs of the plain procedure; with few
// distinct lengths there are many equal-weight trees, so any other tie order
// shows up as different marks.
TEST(SpanningTree, MatchesTwoScanProcedureOnRandomNetworks) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 4000; ++round) {
    FakeNetwork net;
    const int n = std::uniform_int_distribution<int>(0, round < 3000 ? 12 : 99)(rng);
    net.AddVertices(n);
    const int density = std::uniform_int_distribution<int>(0, 100)(rng);
    const int maxLength = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int i = 1; i <= n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        if (std::uniform_int_distribution<int>(0, 99)(rng) >= density) continue;
        // Few distinct values force ties; zero and negative act as no path.
        net.SetPath(i, j, std::uniform_int_distribution<int>(-1, maxLength)(rng));
      }
    }
    if (round % 7 == 0 && n > 2) {  // now and then an asymmetric cell
      net.store.Lengths[2][1] = 0;
      net.store.Lengths[1][n] = 1;
    }
    const std::vector<Pair> expected = TwoScanReference(net.store);
    const bool built = BuildSpanningTree(net.store);
    ASSERT_EQ(built, !expected.empty()) << "round " << round << " n " << n;
    ExpectMarksExactly(net.store, expected);
    if (::testing::Test::HasFailure()) FAIL() << "round " << round;
  }
}

}  // namespace
}  // namespace model

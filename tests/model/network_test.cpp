/*
 * Checks Network through its public calls: slots run from 1 without gaps, lengths are symmetric,
 * and an id stays with its vertex while the slot may change. Most tests build a network, edit it,
 * then read it back or compare it whole with an earlier copy, so they lean on equality, which has
 * tests of its own near the end. Deletion gets the closest look: the top vertex fills the gap and
 * all marks go, and InsertVertex has to reverse the move exactly.
 */
#include "model/network.h"

#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/model/network_print.h"
#include "tests/model/networks.h"

namespace model {
namespace {

// Loops count in int and convert here. The cast checks no range, so callers stay within the
// network's slots.
Slot S(int slot) { return static_cast<Slot>(slot); }

using testing::Numbered;

// The set drops duplicates, so a size equal to the vertex count shows that all ids differ.
std::set<VertexId> IdsOf(const Network& net) {
  std::set<VertexId> ids;
  for (int i = 1; i <= net.VertexCount(); ++i) ids.insert(net.IdOf(S(i)));
  return ids;
}

// Reads the lengths in both directions, so a leftover in either half shows. k also passes through
// slot itself, which covers the diagonal.
void ExpectNoPathsAt(const Network& net, Slot slot) {
  for (int k = 1; k <= net.VertexCount(); ++k) {
    EXPECT_EQ(net.Length(slot, S(k)), 0) << +slot << "," << k;
    EXPECT_EQ(net.Length(S(k), slot), 0) << k << "," << +slot;
    EXPECT_FALSE(net.TreeMark(slot, S(k))) << +slot << "," << k;
  }
}

TEST(Network, StartsEmpty) {
  const Network net;
  EXPECT_EQ(net.VertexCount(), 0);
  EXPECT_TRUE(net.Empty());
  EXPECT_FALSE(net.Full());
  EXPECT_FALSE(net.HasTreeMarks());
  EXPECT_TRUE(net.MarkedPairs().empty());
}

TEST(Network, AddVertexTakesNextSlotWithItsPositionAndANewId) {
  Network net;
  EXPECT_EQ(net.AddVertex({-5, 7}), 1);
  EXPECT_FALSE(net.Empty());
  for (int i = 2; i <= 8; ++i) EXPECT_EQ(net.AddVertex({i, 100 * i}), i);
  EXPECT_EQ(net.VertexCount(), 8);
  EXPECT_EQ(net.PositionOf(1), (Position{-5, 7}));
  EXPECT_EQ(net.PositionOf(8), (Position{8, 800}));
  const std::set<VertexId> ids = IdsOf(net);
  EXPECT_EQ(ids.size(), 8u);
  EXPECT_EQ(ids.count(0), 0u) << "0 is no vertex";
  ExpectNoPathsAt(net, 8);
}

TEST(Network, AddVertexRefusesTheHundredth) {
  Network net = Numbered(kMaxSlots);
  ASSERT_EQ(net.VertexCount(), 99);
  EXPECT_TRUE(net.Full());
  // A path to the very last slot, so that the comparison below would also notice a refused add
  // that disturbed slot 99.
  net.SetLength(1, 99, 4);
  const Network before = net;
  // Slot 0 is the refusal; real slots start at 1.
  EXPECT_EQ(net.AddVertex({1, 1}), 0);
  EXPECT_EQ(net, before);
  EXPECT_EQ(net.VertexCount(), 99);
}

TEST(Network, MoveVertexChangesOnlyItsPosition) {
  Network net = Numbered(3);
  net.SetLength(1, 2, 6);
  const VertexId id = net.IdOf(2);
  net.MoveVertex(2, {-40, 900});
  EXPECT_EQ(net.PositionOf(2), (Position{-40, 900}));
  // Numbered puts slot i at (10(i-1), 20(i-1)), so slot 1 stands at the origin.
  EXPECT_EQ(net.PositionOf(1), (Position{0, 0}));
  EXPECT_EQ(net.IdOf(2), id);
  EXPECT_EQ(net.Length(2, 1), 6);
}

TEST(Network, SetLengthIsSymmetricAndOverwrites) {
  Network net = Numbered(3);
  net.SetLength(3, 1, 7);
  EXPECT_EQ(net.Length(1, 3), 7);
  EXPECT_EQ(net.Length(3, 1), 7);
  net.SetLength(1, 3, 2);
  EXPECT_EQ(net.Length(3, 1), 2);
  // The row is indexed by slot number, so entry 1 belongs to slot 1 and not to slot 2.
  EXPECT_EQ(net.Lengths(3)[1], 2);
  EXPECT_EQ(net.Lengths(1)[3], 2);
  net.SetLength(1, 3, 0);
  EXPECT_EQ(net.Length(3, 1), 0);
  EXPECT_EQ(net.Length(1, 2), 0) << "other pairs untouched";
}

TEST(Network, ALengthFromAVertexToItselfIsIgnored) {
  Network net = Numbered(3);
  net.SetLength(3, 1, 6);
  const Network before = net;
  net.SetLength(2, 2, 42);
  net.SetLength(3, 3, 8);
  EXPECT_EQ(net, before);
  EXPECT_EQ(net.Length(2, 2), 0);
  EXPECT_EQ(net.Length(3, 3), 0);
  // Moving vertex 3 into slot 2 brings no diagonal along either.
  net.DeleteVertex(2);
  EXPECT_EQ(net.Length(2, 2), 0);
  // The former 3-1 path of 6 is now 1-2, because vertex 3 moved into slot 2.
  EXPECT_EQ(net.Length(1, 2), 6);
  EXPECT_EQ(net.Length(2, 1), 6);
}

// Each row: vertices before, the slot deleted, and which original slot ends
// up in each slot afterwards.
struct DeleteCase {
  int count;
  int slot;
  std::vector<int> originAfter;  // originAfter[k-1] = former slot of slot k

  friend void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << "slot " << c.slot << " of " << c.count;
  }
};

// Lists the expected origins for networks too large to write out. WithTopIn(99, 50) has 98
// entries, with 99 standing at slot 50. If the top slot itself is deleted, no k matches and the
// list is simply 1 to count-1.
std::vector<int> WithTopIn(int count, int slot) {
  std::vector<int> origin;
  for (int k = 1; k < count; ++k) origin.push_back(k == slot ? count : k);
  return origin;
}

class Deletion : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(Deletion, MovesTheHighestVertexIntoTheGap) {
  const DeleteCase& c = GetParam();
  Network net;
  // One entry more than there are slots, so that a slot indexes it directly; entry 0 stays unused.
  std::vector<VertexId> idOfOrigin(kMaxSlots + 1, 0);
  for (int s = 1; s <= c.count; ++s) {
    // The position repeats the slot, so after the deletion it tells where a vertex came from.
    ASSERT_EQ(net.AddVertex({s, 1000 + s}), s);
    idOfOrigin[s] = net.IdOf(S(s));
  }
  // A path between every two vertices, coded by their slots, shows what moves.
  for (int a = 1; a <= c.count; ++a) {
    // With slots up to 99 the code is unique for each pair: 2-5 gets 205 and 98-99 gets 9899.
    for (int b = a + 1; b <= c.count; ++b) net.SetLength(S(a), S(b), 100 * a + b);
  }
  // The guards keep marks off slots that do not exist. With three vertices the second call joins 3
  // to itself and leaves no mark.
  if (c.count >= 2) net.MarkPath(1, 2);
  if (c.count >= 3) net.MarkPath(S(c.count), 3);

  net.DeleteVertex(S(c.slot));

  const int m = static_cast<int>(c.originAfter.size());
  ASSERT_EQ(net.VertexCount(), m);
  for (int k = 1; k <= m; ++k) {
    const int o = c.originAfter[k - 1];
    EXPECT_EQ(net.PositionOf(S(k)), (Position{o, 1000 + o})) << "slot " << k;
    EXPECT_EQ(net.IdOf(S(k)), idOfOrigin[o]) << "slot " << k;
  }
  for (int a = 1; a <= m; ++a) {
    for (int b = 1; b <= m; ++b) {
      const int oa = c.originAfter[a - 1], ob = c.originAfter[b - 1];
      // The length must follow the two vertices to their new slots. After deleting slot 2 of 5,
      // slots 2 and 3 hold the former 5 and 3, so 305 is expected. The moved vertex has a higher
      // origin than its new neighbours, hence min and max instead of a and b.
      const int expected = oa == ob ? 0 : 100 * std::min(oa, ob) + std::max(oa, ob);
      EXPECT_EQ(net.Length(S(a), S(b)), expected) << a << "," << b;
    }
  }
  // Deleting drops every mark, even 1-2 when only slot 5 of 5 goes.
  EXPECT_FALSE(net.HasTreeMarks());
  // The vacated slot holds nothing of the vertices that were in it.
  const Slot added = net.AddVertex({});
  ASSERT_EQ(added, m + 1);
  ExpectNoPathsAt(net, added);
  EXPECT_EQ(IdsOf(net).size(), static_cast<size_t>(m + 1));
  EXPECT_NE(net.IdOf(added), idOfOrigin[c.slot]) << "ids are not reused";
}

// The rows cover a gap in the middle, the top slot where nothing moves, the first slot, the last
// remaining vertex, and a full network.
INSTANTIATE_TEST_SUITE_P(Table, Deletion,
                         ::testing::Values(DeleteCase{5, 2, {1, 5, 3, 4}},
                                           DeleteCase{5, 5, {1, 2, 3, 4}},
                                           DeleteCase{6, 2, {1, 6, 3, 4, 5}},
                                           DeleteCase{4, 1, {4, 2, 3}}, DeleteCase{3, 2, {1, 3}},
                                           DeleteCase{2, 1, {2}}, DeleteCase{1, 1, {}},
                                           DeleteCase{99, 50, WithTopIn(99, 50)},
                                           DeleteCase{99, 99, WithTopIn(99, 99)}));

// Vertex 5 moves into slot 2, so 5-3 = 8 is read as 2-3 and 5-1 = 4 as 2-1. The deleted vertex's
// 2-4 = 9 must vanish, while 1-3 = 2 has no part in the move and stays.
TEST(Network, DeleteCarriesOnlyThePathsOfTheMovedVertex) {
  Network net = Numbered(5);
  const VertexId fifth = net.IdOf(5);
  const Position fifthAt = net.PositionOf(5);
  net.SetLength(5, 3, 8);
  net.SetLength(5, 1, 4);
  net.SetLength(2, 4, 9);
  net.SetLength(1, 3, 2);
  net.MarkPath(1, 5);

  net.DeleteVertex(2);

  EXPECT_EQ(net.VertexCount(), 4);
  EXPECT_EQ(net.IdOf(2), fifth);
  EXPECT_EQ(net.PositionOf(2), fifthAt);
  EXPECT_EQ(net.Length(2, 3), 8);
  EXPECT_EQ(net.Length(3, 2), 8);
  EXPECT_EQ(net.Length(2, 1), 4);
  EXPECT_EQ(net.Length(1, 2), 4);
  EXPECT_EQ(net.Length(1, 3), 2);
  EXPECT_EQ(net.Length(2, 4), 0) << "the deleted vertex's path is gone";
  EXPECT_EQ(net.Length(4, 2), 0);
  EXPECT_FALSE(net.HasTreeMarks());
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) EXPECT_FALSE(net.TreeMark(S(i), S(j))) << i << "," << j;
  }
}

TEST(Network, MarkPathMarksBothDirections) {
  Network net = Numbered(4);
  net.MarkPath(3, 1);
  EXPECT_TRUE(net.TreeMark(1, 3));
  EXPECT_TRUE(net.TreeMark(3, 1));
  EXPECT_FALSE(net.TreeMark(1, 2));
  EXPECT_TRUE(net.HasTreeMarks());
  net.MarkPath(4, 2);
  net.MarkPath(1, 4);
  std::vector<Pair> marked = net.MarkedPairs();
  for (const Pair& p : marked) EXPECT_LT(p.a, p.b) << "lower first";
  // Sorted first, so the test does not depend on the order in which MarkedPairs lists them.
  std::sort(marked.begin(), marked.end(),
            [](Pair x, Pair y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
  EXPECT_EQ(marked, (std::vector<Pair>{{1, 3}, {1, 4}, {2, 4}}));
}

TEST(Network, ClearTreeMarksKeepsEverythingElse) {
  Network net = Numbered(4);
  net.SetLength(1, 2, 3);
  net.SetLength(4, 3, 1);
  // Taken after the lengths but before the marks, so equality at the end means that only the marks
  // went.
  const Network unmarked = net;
  net.MarkPath(1, 2);
  net.MarkPath(3, 4);
  net.MarkPath(2, 4);  // a mark without a path
  net.ClearTreeMarks();
  EXPECT_FALSE(net.HasTreeMarks());
  EXPECT_TRUE(net.MarkedPairs().empty());
  EXPECT_EQ(net, unmarked);
}

TEST(Network, ClearEmptiesEverythingAfterATenVertexTree) {
  Network net = Numbered(10);
  for (int i = 1; i <= 10; ++i) {
    for (int j = i + 1; j <= 10; ++j) {
      net.SetLength(S(i), S(j), i + j);
      net.MarkPath(S(i), S(j));
    }
  }
  const std::set<VertexId> oldIds = IdsOf(net);
  net.Clear();
  EXPECT_EQ(net.VertexCount(), 0);
  EXPECT_TRUE(net.Empty());
  EXPECT_FALSE(net.HasTreeMarks());
  // Equal to a new network although its next id is higher, so the id counter takes no part in
  // equality.
  EXPECT_EQ(net, Network());
  for (int i = 0; i < 10; ++i) net.AddVertex({i, i});
  EXPECT_FALSE(net.HasTreeMarks());
  for (int i = 1; i <= 10; ++i) ExpectNoPathsAt(net, S(i));
  for (VertexId id : IdsOf(net)) {
    // rbegin is the highest id before Clear; a counter that restarted would hand out old ids
    // again.
    EXPECT_GT(id, *oldIds.rbegin()) << "identities keep counting up";
  }
}

TEST(Network, IdsStayWithTheirVertexAndAreNotReused) {
  Network net = Numbered(4);
  const VertexId fourth = net.IdOf(4), first = net.IdOf(1);
  net.DeleteVertex(1);
  // The fourth vertex now sits in slot 1, which frees slot 4 for the next AddVertex.
  EXPECT_EQ(net.IdOf(1), fourth);
  net.AddVertex({});
  EXPECT_NE(net.IdOf(4), fourth);
  EXPECT_NE(net.IdOf(4), first);
  // A vertex put back with its old id moves the next new id past it.
  net.InsertVertex(2, {}, 500);
  EXPECT_EQ(net.IdOf(2), 500u);
  const Slot added = net.AddVertex({});
  EXPECT_GT(net.IdOf(added), 500u);
  EXPECT_EQ(IdsOf(net).size(), 6u);
}

// The reverse of the move DeleteVertex makes: the vertex in the slot goes to the top with its id,
// position and paths, so 2-1 = 5 turns into 4-1 and 2-3 = 6 into 4-3. The inserted vertex starts
// without paths.
TEST(Network, InsertVertexPutsTheSlotsVertexOnTop) {
  Network net = Numbered(3);
  const VertexId second = net.IdOf(2);
  net.SetLength(2, 1, 5);
  net.SetLength(2, 3, 6);
  net.InsertVertex(2, {7, 8}, 77);
  ASSERT_EQ(net.VertexCount(), 4);
  EXPECT_EQ(net.IdOf(2), 77u);
  EXPECT_EQ(net.PositionOf(2), (Position{7, 8}));
  EXPECT_EQ(net.IdOf(4), second);
  EXPECT_EQ(net.PositionOf(4), (Position{10, 20}));
  EXPECT_EQ(net.Length(4, 1), 5);
  EXPECT_EQ(net.Length(3, 4), 6);
  ExpectNoPathsAt(net, 2);
  // On the slot after the last the vertex simply goes on top.
  net.InsertVertex(5, {1, 2}, 78);
  EXPECT_EQ(net.IdOf(5), 78u);
  EXPECT_EQ(net.IdOf(4), second);
}

// Undoing a deletion: put the vertex back into its slot, then its paths.
TEST(Network, InsertAfterDeleteGivesBackTheSameNetwork) {
  std::mt19937 rng(20260311);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 400; ++round) {
    // Every tenth round uses a full network; the others stay at 12 vertices or fewer until round
    // 300, then may reach 99.
    const int n = round % 10 == 0 ? kMaxSlots : uniform(1, round < 300 ? 12 : 99);
    Network net;
    // Deletions on the way give ids out of slot order.
    for (int made = 0; made < n;) {
      net.AddVertex({uniform(-50, 2000), uniform(-50, 2000)});
      ++made;
      // A deletion takes back one from made, which therefore always equals the vertex count when
      // the loop tests it.
      if (net.VertexCount() > 1 && uniform(0, 3) == 0) {
        net.DeleteVertex(S(uniform(1, net.VertexCount())));
        --made;
      }
    }
    ASSERT_EQ(net.VertexCount(), n);
    const int density = uniform(0, 100);
    for (int i = 1; i <= n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        if (uniform(0, 99) < density) net.SetLength(S(i), S(j), uniform(-2, 1000));
      }
    }
    // Both ends may be the same slot, in which case the call leaves no mark.
    for (int k = uniform(0, 5); k > 0 && n > 1; --k) {
      net.MarkPath(S(uniform(1, n)), S(uniform(1, n)));
    }

    Network before = net;
    // The deletion drops all marks and the insertion does not restore them, so the network to
    // compare with must have none.
    before.ClearTreeMarks();
    const Slot slot = S(uniform(1, n));
    const Position position = net.PositionOf(slot);
    const VertexId id = net.IdOf(slot);
    std::vector<std::int32_t> row(n + 1);
    // The row has to be saved before the deletion, which discards it. Its entry for the slot
    // itself is 0, and writing that back later changes nothing.
    for (int k = 1; k <= n; ++k) row[k] = net.Length(slot, S(k));

    net.DeleteVertex(slot);
    net.InsertVertex(slot, position, id);
    // InsertVertex alone brings back slots, ids, positions and the paths of the others, but not
    // those of the returned vertex. This stage is compared separately, before the row is written
    // back.
    Network withoutPaths = before;
    for (int k = 1; k <= n; ++k) withoutPaths.SetLength(slot, S(k), 0);
    ASSERT_EQ(net, withoutPaths) << "round " << round << ", slot " << +slot;
    for (int k = 1; k <= n; ++k) net.SetLength(slot, S(k), row[k]);
    ASSERT_EQ(net, before) << "round " << round << ", slot " << +slot;

    if (!net.Full()) {
      const Slot added = net.AddVertex({});
      // The id put back must not be issued a second time; a repeat would leave only n ids in the
      // set.
      EXPECT_EQ(IdsOf(net).size(), static_cast<size_t>(n + 1)) << "round " << round;
      ExpectNoPathsAt(net, added);
    }
  }
}

TEST(Network, RemoveLastVertexUndoesAddVertexAndKeepsTheTree) {
  Network net = Numbered(4);
  net.SetLength(S(1), S(2), 5);
  net.SetLength(S(2), S(3), 6);
  net.MarkPath(S(1), S(2));
  // The copy includes the 1-2 mark. Unlike DeleteVertex, RemoveLastVertex keeps marks between the
  // remaining vertices and drops only those of the vertex it removes.
  const Network before = net;
  const Slot added = net.AddVertex({7, 8});
  net.SetLength(added, S(1), 9);
  net.MarkPath(added, S(1));
  net.RemoveLastVertex();
  EXPECT_EQ(net, before);
  const Slot again = net.AddVertex({});
  // Slot 5 is in use again, and the earlier length 9 and mark to slot 1 must not reappear.
  ExpectNoPathsAt(net, again);
}

TEST(Network, ItsDataRebuildsAnEqualNetwork) {
  Network net = Numbered(6);
  net.DeleteVertex(S(2));  // ids out of slot order
  net.SetLength(S(1), S(5), 4);
  net.SetLength(S(3), S(4), -2);  // a file may bring negative lengths
  net.SetLength(S(2), S(5), 11);
  net.MarkPath(S(1), S(5));
  for (const Network& n : {Network(), Numbered(1), net, Numbered(kMaxSlots)}) {
    const Network rebuilt = NetworkFromData(DataOf(n));
    EXPECT_EQ(rebuilt, n);
    EXPECT_EQ(rebuilt.MarkedPairs(), n.MarkedPairs());
  }
  const NetworkData c = DataOf(net);
  EXPECT_EQ(c.vertices.size(), 5u);
  // The three are 4, -2 and 11: a negative length is kept too.
  EXPECT_EQ(c.pairs.size(), 3u) << "only nonzero pairs are kept";
}

// Copies each entry into plain ints, so that whole walks can be compared with a written list,
// order included.
std::vector<std::tuple<int, int, int, bool>> Listed(PathRange range) {
  std::vector<std::tuple<int, int, int, bool>> listed;
  for (const PathRef p : range) listed.emplace_back(p.higher, p.lower, p.length, p.marked);
  return listed;
}

// The ranges walk the lower triangle row by row, higher slot first, keeping
// what each is for; empty and one-vertex networks have nothing to walk.
TEST(Network, RangesWalkSlotsAndPairsInThePaintOrder) {
  Network net = Numbered(5);
  net.SetLength(S(1), S(5), 4);
  net.SetLength(S(3), S(2), -2);
  net.SetLength(S(4), S(1), 7);
  net.SetLength(S(2), S(1), 9);
  net.MarkPath(S(4), S(1));
  net.MarkPath(S(3), S(5));  // a mark without a path
  std::vector<int> slots;
  for (const Slot s : net.Slots()) slots.push_back(s);
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 5}));
  using L = std::vector<std::tuple<int, int, int, bool>>;
  // Only positive lengths count as paths here: 3-2 with -2 is left out, and so is the marked 5-3
  // with 0.
  EXPECT_EQ(Listed(net.Paths()), (L{{2, 1, 9, false}, {4, 1, 7, true}, {5, 1, 4, false}}));
  // Only lower slots are visited, so 5-1 does not appear, nor would any other path from slot 4 up
  // to 5.
  EXPECT_EQ(Listed(net.PathsBelow(S(4))), (L{{4, 1, 7, true}}));
  EXPECT_EQ(Listed(net.PathsBelow(S(1))), L{});
  // Every nonzero length is listed, so -2 appears here.
  EXPECT_EQ(Listed(net.StoredLengths()),
            (L{{2, 1, 9, false}, {3, 2, -2, false}, {4, 1, 7, true}, {5, 1, 4, false}}));
  // The mark alone decides, so 5-3 is listed with length 0.
  EXPECT_EQ(Listed(net.MarkedPaths()), (L{{4, 1, 7, true}, {5, 3, 0, true}}));
  for (const Network& small : {Network(), Numbered(1)}) {
    EXPECT_EQ(Listed(small.Paths()), L{});
    EXPECT_EQ(Listed(small.MarkedPaths()), L{});
    EXPECT_FALSE(small.HasTreeMarks());
  }
  Network one = Numbered(1);
  EXPECT_EQ(Listed(one.PathsBelow(S(1))), L{});
  std::vector<int> none;
  for (const Slot s : Network().Slots()) none.push_back(s);
  EXPECT_TRUE(none.empty());
}

TEST(Network, AMarkFromAVertexToItselfIsIgnored) {
  Network net = Numbered(3);
  const Network before = net;
  net.MarkPath(S(2), S(2));
  EXPECT_EQ(net, before);
}

TEST(Network, ACopyIsEqualAndIndependent) {
  Network net = Numbered(4);
  net.SetLength(1, 2, 5);
  net.SetLength(4, 3, 2);
  net.MarkPath(1, 2);
  Network copy = net;
  EXPECT_EQ(copy, net);
  copy.SetLength(1, 2, 6);
  EXPECT_EQ(net.Length(1, 2), 5) << "the original is untouched";
  copy.SetLength(1, 2, 5);
  EXPECT_EQ(copy, net) << "equal again once the length is back";
  // Ids count in equality, so this also needs each network to number its vertices from the same
  // start.
  EXPECT_EQ(Numbered(4), Numbered(4)) << "built alike, equal";
}

TEST(Network, AnyChangeMakesItDiffer) {
  Network base = Numbered(4);
  base.SetLength(1, 2, 5);
  base.SetLength(4, 3, 2);
  base.MarkPath(1, 2);
  const struct {
    const char* what;
    std::function<void(Network&)> change;
  } cases[] = {
      {"length", [](Network& n) { n.SetLength(2, 1, 6); }},
      {"negative length", [](Network& n) { n.SetLength(1, 2, -5); }},
      {"new path", [](Network& n) { n.SetLength(2, 3, 1); }},
      {"removed path", [](Network& n) { n.SetLength(3, 4, 0); }},
      {"position",
       [](Network& n) {
         // Slot 3 stood at (20, 40), so only the top differs, by one.
         n.MoveVertex(3, {20, 41});
       }},
      {"left only",
       [](Network& n) {
         // Slot 4 stood at (30, 60), so only the left differs.
         n.MoveVertex(4, {31, 60});
       }},
      {"mark", [](Network& n) { n.MarkPath(3, 4); }},
      {"mark on no path", [](Network& n) { n.MarkPath(1, 3); }},
      {"marks cleared", [](Network& n) { n.ClearTreeMarks(); }},
      {"vertex added", [](Network& n) { n.AddVertex({}); }},
      {"vertex deleted", [](Network& n) { n.DeleteVertex(4); }},
      {"other ids",
       [](Network& n) {
         // Puts back all that the deletion took, the position, the 4-3 path and the 1-2 mark, so
         // that the id 900 is the only difference left.
         const Position p = n.PositionOf(4);
         n.DeleteVertex(4);
         n.InsertVertex(4, p, 900);
         n.SetLength(4, 3, 2);
         n.MarkPath(1, 2);
       }},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that no change can hide behind an earlier one.
    Network changed = base;
    c.change(changed);
    EXPECT_NE(changed, base) << c.what;
    EXPECT_FALSE(changed == base) << c.what;
  }
}

}  // namespace
}  // namespace model

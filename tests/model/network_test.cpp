#include "model/network_store.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/model/fake_circle.h"

namespace model {
namespace {

using testing::FakeCircle;
using testing::FakeNetwork;

void ExpectDenseAndNamed(const FakeNetwork& net) {
  for (int i = 1; i <= net.store.VertexCount; ++i) {
    ASSERT_NE(net.store.Shapes[i], nullptr) << "slot " << i;
    EXPECT_EQ(net.At(i)->name, ShapeName(i));
    EXPECT_FALSE(net.At(i)->destroyed);
  }
}

TEST(NetworkStore, FindFreeSlot) {
  FakeNetwork net;
  EXPECT_EQ(net.store.FindFreeSlot(), 0) << "empty network";
  net.AddVertices(6);
  EXPECT_EQ(net.store.FindFreeSlot(), 0) << "no holes";
  net.store.Shapes[2] = nullptr;
  net.store.Shapes[4] = nullptr;
  EXPECT_EQ(net.store.FindFreeSlot(), 2);
  net.store.Shapes[2] = net.NewCircle();
  EXPECT_EQ(net.store.FindFreeSlot(), 4);
}

TEST(NetworkStore, AddVertexTakesNextSlotAndNamesIt) {
  FakeNetwork net;
  EXPECT_EQ(net.store.AddVertex(net.NewCircle()), 1);
  EXPECT_EQ(net.At(1)->name, "Shape1");
  net.AddVertices(6);
  FakeCircle* eighth = net.NewCircle();
  EXPECT_EQ(net.store.AddVertex(eighth), 8);
  EXPECT_EQ(eighth->name, "Shape8");
  EXPECT_EQ(net.store.VertexCount, 8);
}

TEST(NetworkStore, AddVertexFillsHoleFirst) {
  FakeNetwork net;
  net.AddVertices(5);
  net.store.Shapes[3] = nullptr;
  FakeCircle* c = net.NewCircle();
  EXPECT_EQ(net.store.AddVertex(c), 3);
  EXPECT_EQ(c->name, "Shape3");
  EXPECT_EQ(net.store.VertexCount, 5);
}

TEST(NetworkStore, AddVertexRefusesTheHundredth) {
  FakeNetwork net;
  net.AddVertices(kMaxSlots);
  ASSERT_EQ(net.store.VertexCount, 99);
  FakeCircle* extra = net.NewCircle();
  extra->name = "untouched";
  EXPECT_EQ(net.store.AddVertex(extra), 0);
  EXPECT_EQ(extra->name, "untouched");
  EXPECT_EQ(net.store.VertexCount, 99);
  for (int i = 1; i <= 99; ++i) EXPECT_NE(net.store.Shapes[i], extra);
}

// Each row: occupied slots and VertexCount before compaction, and which
// original slot ends up in each slot afterwards.
struct CompactionCase {
  std::vector<int> occupied;
  int countBefore;
  std::vector<int> originAfter;  // originAfter[k-1] = former slot of slot k

  friend void PrintTo(const CompactionCase& c, std::ostream* os) {
    *os << "occupied";
    for (int s : c.occupied) *os << " " << s;
    *os << " of " << c.countBefore;
  }
};

class Compaction : public ::testing::TestWithParam<CompactionCase> {};

TEST_P(Compaction, ClosesHolesFromTheTop) {
  const CompactionCase& c = GetParam();
  FakeNetwork net;
  std::vector<FakeCircle*> byOrigin(kMaxSlots + 1, nullptr);
  for (int s : c.occupied) {
    byOrigin[s] = net.NewCircle(s, s);
    byOrigin[s]->name = ShapeName(s);
    net.store.Shapes[s] = byOrigin[s];
  }
  net.store.VertexCount = static_cast<Slot>(c.countBefore);
  // A path from every vertex to slot-number-coded partners shows what moves.
  for (int a : c.occupied) {
    for (int b : c.occupied) {
      if (a < b) net.SetPath(a, b, 100 * a + b);
    }
  }

  net.store.CompactVertices();

  ASSERT_EQ(net.store.VertexCount, static_cast<int>(c.originAfter.size()));
  ExpectDenseAndNamed(net);
  for (size_t k = 0; k < c.originAfter.size(); ++k) {
    EXPECT_EQ(net.store.Shapes[k + 1], byOrigin[c.originAfter[k]]) << "slot " << k + 1;
  }
  for (size_t a = 0; a < c.originAfter.size(); ++a) {
    for (size_t b = 0; b < c.originAfter.size(); ++b) {
      const int oa = c.originAfter[a], ob = c.originAfter[b];
      const int expected = oa == ob ? 0 : 100 * std::min(oa, ob) + std::max(oa, ob);
      EXPECT_EQ(net.store.Lengths[a + 1][b + 1], expected) << a + 1 << "," << b + 1;
    }
  }
  // Nothing is left in the rows and columns that were vacated.
  for (int s = static_cast<int>(c.originAfter.size()) + 1; s <= c.countBefore; ++s) {
    for (int k = 1; k <= kMaxSlots; ++k) {
      EXPECT_EQ(net.store.Lengths[s][k], 0);
      EXPECT_EQ(net.store.Lengths[k][s], 0);
    }
  }
  EXPECT_GE(net.invalidations, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Compaction,
                         ::testing::Values(CompactionCase{{1, 3, 4, 5}, 5, {1, 5, 3, 4}},
                                           CompactionCase{{1, 2, 3, 4}, 5, {1, 2, 3, 4}},
                                           CompactionCase{{1, 3, 5, 6}, 6, {1, 6, 3, 5}},
                                           CompactionCase{{1, 2, 4}, 6, {1, 2, 4}},
                                           CompactionCase{{}, 3, {}}));

TEST(NetworkStore, DeleteCarriesPathsOfTheMovedVertex) {
  FakeNetwork net;
  net.AddVertices(5);
  FakeCircle* fifth = net.At(5);
  FakeCircle* second = net.At(2);
  net.SetPath(5, 3, 8);
  net.SetPath(5, 1, 4);
  net.SetPath(2, 4, 9);
  net.store.TreeMarks[1][5] = net.store.TreeMarks[5][1] = 1;

  net.store.DeleteVertex(2);

  EXPECT_TRUE(second->destroyed);
  EXPECT_EQ(net.store.VertexCount, 4);
  EXPECT_EQ(net.store.Shapes[2], fifth);
  EXPECT_EQ(fifth->name, "Shape2");
  EXPECT_EQ(net.store.Lengths[2][3], 8);
  EXPECT_EQ(net.store.Lengths[3][2], 8);
  EXPECT_EQ(net.store.Lengths[2][1], 4);
  EXPECT_EQ(net.store.Lengths[1][2], 4);
  EXPECT_EQ(net.store.Lengths[2][4], 0) << "the deleted vertex's path is gone";
  for (int k = 1; k <= kMaxSlots; ++k) {
    EXPECT_EQ(net.store.Lengths[5][k], 0);
    EXPECT_EQ(net.store.Lengths[k][5], 0);
  }
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(net.store.TreeMarks[i][j], 0);
  }
  ExpectDenseAndNamed(net);
  EXPECT_GE(net.invalidations, 2);
}

TEST(NetworkStore, DeleteOnlyAndHighestVertex) {
  FakeNetwork net;
  net.AddVertices(1);
  net.store.DeleteVertex(1);
  EXPECT_EQ(net.store.VertexCount, 0);

  FakeNetwork three;
  three.AddVertices(3);
  FakeCircle* first = three.At(1);
  FakeCircle* second = three.At(2);
  three.store.DeleteVertex(3);
  EXPECT_EQ(three.store.VertexCount, 2);
  EXPECT_EQ(three.At(1), first);
  EXPECT_EQ(three.At(2), second);
  ExpectDenseAndNamed(three);
}

TEST(NetworkStore, CompactionDropsMovedDiagonal) {
  FakeNetwork net;
  net.AddVertices(3);
  net.store.Lengths[3][3] = 42;
  net.SetPath(3, 1, 6);
  net.store.DeleteVertex(2);
  EXPECT_EQ(net.store.Lengths[2][2], 0);
  EXPECT_EQ(net.store.Lengths[3][3], 0);
  EXPECT_EQ(net.store.Lengths[1][2], 6);
  EXPECT_EQ(net.store.Lengths[2][1], 6);
}

TEST(NetworkStore, ClearTreeMarksTouchesOnlyTheUsedBlock) {
  FakeNetwork net;
  net.AddVertices(3);
  net.store.TreeMarks[1][2] = net.store.TreeMarks[2][1] = 1;
  net.store.TreeMarks[5][7] = 1;
  net.store.ClearTreeMarks();
  EXPECT_EQ(net.store.TreeMarks[1][2], 0);
  EXPECT_EQ(net.store.TreeMarks[2][1], 0);
  EXPECT_EQ(net.store.TreeMarks[5][7], 1);
}

TEST(NetworkStore, ResetClearsEverythingAfterTenVertexTree) {
  FakeNetwork net;
  net.AddVertices(10);
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) net.store.TreeMarks[i][j] = 1;
  }
  net.store.Lengths[99][99] = 3;
  net.store.TreeMarks[99][1] = 1;
  net.store.ResetNetwork();
  EXPECT_EQ(net.store.VertexCount, 0);
  EXPECT_EQ(net.store.Lengths, NetworkStore::LengthMatrix{});
  EXPECT_EQ(net.store.TreeMarks, NetworkStore::MarkMatrix{});
}

TEST(NetworkStore, FreeVertexCirclesDestroysEachOnce) {
  FakeNetwork net;
  net.AddVertices(4);
  std::set<Circle*> destroyed;
  int calls = 0;
  net.store.destroyCircle = [&](Circle* c) {
    destroyed.insert(c);
    ++calls;
  };
  net.store.FreeVertexCircles();
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(destroyed.size(), 4u);
  EXPECT_EQ(net.store.VertexCount, 4) << "the caller resets";
}

TEST(NetworkStore, SlotOfNameFindsRenamedCircles) {
  FakeNetwork net;
  net.AddVertices(4);
  FakeCircle* fourth = net.At(4);
  net.store.DeleteVertex(1);
  EXPECT_EQ(net.store.SlotOfName(fourth->name), 1);
  EXPECT_EQ(net.store.SlotOfName("Shape4"), 0);
  EXPECT_EQ(net.store.SlotOfName("shape1"), 0) << "names compare case-sensitively";
}

}  // namespace
}  // namespace model

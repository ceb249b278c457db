// The network being edited, as a value: per slot 1..N a vertex position and a
// stable identity, per pair a symmetric length and a tree mark. The slot
// numbering stays dense: deleting a vertex moves the highest slot into the
// gap, taking its paths along.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace model {

using Slot = std::uint8_t;
inline constexpr int kMaxSlots = 99;

struct Position {
  std::int32_t left = 0, top = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// Tells vertices apart across renumbering; views stack their circles by it.
using VertexId = std::uint32_t;

// A pair of distinct slots, lower first.
struct Pair {
  Slot a = 0, b = 0;
  friend bool operator==(const Pair&, const Pair&) = default;
};

class Network;

// A network written out sparsely, at the cost of what it holds: what a file
// brings in (vertices in line order, every pair as the file gives it), what
// an undo step keeps of a whole network, or of one vertex with its paths.
struct NetworkData {
  struct Vertex {
    Position position;
    VertexId id = 0;  // 0: a new identity
    friend bool operator==(const Vertex&, const Vertex&) = default;
  };
  // Both cells of a pair; a later one for the same two slots wins.
  struct Pair {
    Slot from = 0, to = 0;
    std::int32_t length = 0;
    friend bool operator==(const Pair&, const Pair&) = default;
  };
  std::vector<Vertex> vertices;
  std::vector<Pair> pairs;
  std::vector<model::Pair> marks;
  friend bool operator==(const NetworkData&, const NetworkData&) = default;
};

// Exactly the network: every vertex with its identity, every stored length
// (those at 0 and below included, which only a file brings in) and the marks.
NetworkData DataOf(const Network& network);
// Vertex k in slot k; the pairs in order, then the marks.
Network NetworkFromData(const NetworkData& data);

// Slots 1..N, for range-for.
class SlotRange {
 public:
  class Iterator {
   public:
    explicit Iterator(int slot) : slot_(slot) {}
    Slot operator*() const { return static_cast<Slot>(slot_); }
    Iterator& operator++() {
      ++slot_;
      return *this;
    }
    friend bool operator==(Iterator, Iterator) = default;

   private:
    int slot_;
  };
  explicit SlotRange(int count) : count_(count) {}
  Iterator begin() const { return Iterator(1); }
  Iterator end() const { return Iterator(count_ + 1); }

 private:
  int count_;
};

// A pair in the lower triangle, higher slot first, as the paint pass passes
// its circles.
struct PathRef {
  Slot higher = 0, lower = 0;
  std::int32_t length = 0;
  bool marked = false;
};

// The pairs of the lower triangle that a filter keeps, row by row from slot
// 2 up and within a row from slot 1 up: the order in which the paint pass
// draws and the file lists them.
class PathRange {
 public:
  enum class Keep { Paths, StoredLengths, Marks };
  class Iterator {
   public:
    Iterator(const Network& network, Keep keep, int row, int lastRow);
    // Defined below, in the header, as a paint pass walks thousands.
    PathRef operator*() const;
    Iterator& operator++();
    friend bool operator==(const Iterator& x, const Iterator& y) {
      return x.row_ == y.row_ && x.column_ == y.column_;
    }

   private:
    bool Kept() const;
    void SkipToKept();

    const Network* network_;
    Keep keep_;
    int row_, column_, lastRow_;
  };
  PathRange(const Network& network, Keep keep, int firstRow, int lastRow)
      : network_(network), keep_(keep), first_(firstRow), last_(lastRow) {}
  Iterator begin() const { return Iterator(network_, keep_, first_, last_); }
  Iterator end() const { return Iterator(network_, keep_, last_ + 1, last_); }

 private:
  const Network& network_;
  Keep keep_;
  int first_, last_;
};

// Slots passed in are 1..VertexCount (InsertVertex: up to VertexCount + 1,
// on a network that is not full).
class Network {
 public:
  int VertexCount() const { return count_; }
  bool Full() const { return count_ >= kMaxSlots; }
  bool Empty() const { return count_ == 0; }

  // Takes slot VertexCount + 1; 0 when all 99 slots are in use.
  Slot AddVertex(Position position);
  // Drops the vertex of the highest slot with its paths and marks; no other
  // vertex moves. The inverse of AddVertex.
  void RemoveLastVertex();
  Position PositionOf(Slot slot) const { return positions_[slot]; }
  VertexId IdOf(Slot slot) const { return ids_[slot]; }
  void MoveVertex(Slot slot, Position position) { positions_[slot] = position; }

  // Removes the vertex with all its paths and every tree mark, then moves the
  // vertex of the highest slot into the gap (CompactVertices).
  void DeleteVertex(Slot slot);
  // The exact inverse of DeleteVertex(slot) as far as vertices and lengths
  // go: the vertex now in `slot` goes back to the new highest slot, and a
  // vertex with no paths takes its place.
  void InsertVertex(Slot slot, Position position, VertexId id);

  // Both cells at once; 0 and negative values are no path. A vertex has no
  // path to itself, so a pair of one slot is ignored.
  void SetLength(Slot a, Slot b, std::int32_t length);
  std::int32_t Length(Slot a, Slot b) const { return lengths_[a][b]; }
  // Row of a slot, indexed by partner slot, for the tree builder's scans.
  const std::array<std::int32_t, kMaxSlots + 1>& Lengths(Slot a) const { return lengths_[a]; }

  // Every slot in order.
  SlotRange Slots() const { return SlotRange(count_); }
  // Every path once (a length above 0), higher slot first.
  PathRange Paths() const { return {*this, PathRange::Keep::Paths, 2, count_}; }
  // The paths from one slot to the slots below it.
  PathRange PathsBelow(Slot slot) const { return {*this, PathRange::Keep::Paths, slot, slot}; }
  // Every pair with a length other than 0, a path or not.
  PathRange StoredLengths() const { return {*this, PathRange::Keep::StoredLengths, 2, count_}; }
  // Every pair marked as a tree path.
  PathRange MarkedPaths() const { return {*this, PathRange::Keep::Marks, 2, count_}; }

  bool TreeMark(Slot a, Slot b) const { return marks_[a][b] != 0; }
  void MarkPath(Slot a, Slot b);
  void ClearTreeMarks();
  bool HasTreeMarks() const;
  std::vector<Pair> MarkedPairs() const;

  // Empties the network; identities keep counting up.
  void Clear();

  friend bool operator==(const Network& x, const Network& y);

 private:
  // Moves a vertex with its paths into an empty slot; `from` keeps no path.
  void MoveVertexSlot(Slot from, Slot to);

  using LengthMatrix = std::array<std::array<std::int32_t, kMaxSlots + 1>, kMaxSlots + 1>;
  using MarkMatrix = std::array<std::array<std::uint8_t, kMaxSlots + 1>, kMaxSlots + 1>;

  // Index 0 of every table is unused so that slots index directly.
  Slot count_ = 0;
  VertexId nextId_ = 1;
  std::array<Position, kMaxSlots + 1> positions_{};
  std::array<VertexId, kMaxSlots + 1> ids_{};
  LengthMatrix lengths_{};
  MarkMatrix marks_{};
};

inline bool PathRange::Iterator::Kept() const {
  const Slot a = static_cast<Slot>(row_), b = static_cast<Slot>(column_);
  switch (keep_) {
    case Keep::Paths:
      return network_->Length(a, b) > 0;
    case Keep::StoredLengths:
      return network_->Length(a, b) != 0;
    case Keep::Marks:
      return network_->TreeMark(a, b);
  }
  return false;
}

// Moves on from (row, column), itself included, to the next kept pair, or to
// the end, which is (lastRow + 1, 1).
inline void PathRange::Iterator::SkipToKept() {
  while (row_ <= lastRow_) {
    for (; column_ < row_; ++column_) {
      if (Kept()) return;
    }
    ++row_;
    column_ = 1;
  }
}

inline PathRef PathRange::Iterator::operator*() const {
  const Slot a = static_cast<Slot>(row_), b = static_cast<Slot>(column_);
  return {a, b, network_->Length(a, b), network_->TreeMark(a, b)};
}

inline PathRange::Iterator& PathRange::Iterator::operator++() {
  ++column_;
  SkipToKept();
  return *this;
}

}  // namespace model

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

// A network written out sparsely, for keeping a whole one at the cost of what
// it holds: vertices in slot order, every pair with a nonzero length, and the
// marked pairs.
struct NetworkContents {
  struct Vertex {
    Position position;
    VertexId id = 0;
  };
  struct Path {
    Slot a = 0, b = 0;
    std::int32_t length = 0;
  };
  std::vector<Vertex> vertices;
  std::vector<Path> paths;
  std::vector<Pair> marks;
};

NetworkContents ContentsOf(const Network& network);
Network NetworkFromContents(const NetworkContents& contents);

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

}  // namespace model

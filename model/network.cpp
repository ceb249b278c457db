#include "model/network.h"

#include <algorithm>

namespace model {

Slot Network::AddVertex(Position position) {
  if (Full()) return 0;
  ++count_;
  positions_[count_] = position;
  ids_[count_] = nextId_++;
  return count_;
}

void Network::MoveVertexSlot(Slot from, Slot to) {
  positions_[to] = positions_[from];
  ids_[to] = ids_[from];
  for (int k = 1; k <= count_; ++k) {
    if (k == from) continue;
    lengths_[k][to] = lengths_[k][from];
    lengths_[k][from] = 0;
    lengths_[to][k] = lengths_[from][k];
    lengths_[from][k] = 0;
  }
}

void Network::RemoveLastVertex() {
  const Slot top = count_;
  for (int k = 1; k <= count_; ++k) {
    lengths_[k][top] = lengths_[top][k] = 0;
    marks_[k][top] = marks_[top][k] = 0;
  }
  positions_[top] = {};
  ids_[top] = 0;
  --count_;
}

void Network::DeleteVertex(Slot slot) {
  ClearTreeMarks();
  for (int k = 1; k <= count_; ++k) {
    lengths_[k][slot] = 0;
    lengths_[slot][k] = 0;
  }
  // CompactVertices: the highest vertex fills the gap and takes its paths.
  const Slot top = count_;
  if (slot != top) MoveVertexSlot(top, slot);
  positions_[top] = {};
  ids_[top] = 0;
  --count_;
}

void Network::InsertVertex(Slot slot, Position position, VertexId id) {
  const Slot top = ++count_;
  if (slot != top) MoveVertexSlot(slot, top);
  positions_[slot] = position;
  ids_[slot] = id;
  nextId_ = std::max(nextId_, id + 1);
}

void Network::SetLength(Slot a, Slot b, std::int32_t length) {
  if (a == b) return;
  lengths_[a][b] = length;
  lengths_[b][a] = length;
}

void Network::MarkPath(Slot a, Slot b) {
  if (a == b) return;
  marks_[a][b] = 1;
  marks_[b][a] = 1;
}

void Network::ClearTreeMarks() {
  for (int i = 1; i <= count_; ++i) std::fill_n(&marks_[i][1], count_, 0);
}

bool Network::HasTreeMarks() const {
  for (int i = 2; i <= count_; ++i) {
    for (int j = 1; j < i; ++j) {
      if (marks_[i][j] != 0) return true;
    }
  }
  return false;
}

std::vector<Pair> Network::MarkedPairs() const {
  std::vector<Pair> pairs;
  for (int i = 2; i <= count_; ++i) {
    for (int j = 1; j < i; ++j) {
      if (marks_[i][j] != 0) pairs.push_back({static_cast<Slot>(j), static_cast<Slot>(i)});
    }
  }
  return pairs;
}

void Network::Clear() {
  const VertexId next = nextId_;
  *this = Network();
  nextId_ = next;
}

bool operator==(const Network& x, const Network& y) {
  const int n = x.count_;
  if (n != y.count_) return false;
  for (int i = 1; i <= n; ++i) {
    if (x.positions_[i] != y.positions_[i] || x.ids_[i] != y.ids_[i]) return false;
    if (!std::equal(&x.lengths_[i][1], &x.lengths_[i][1] + n, &y.lengths_[i][1])) return false;
    if (!std::equal(&x.marks_[i][1], &x.marks_[i][1] + n, &y.marks_[i][1])) return false;
  }
  return true;
}

NetworkContents ContentsOf(const Network& network) {
  NetworkContents c;
  const int n = network.VertexCount();
  c.vertices.reserve(n);
  for (int i = 1; i <= n; ++i) {
    const Slot a = static_cast<Slot>(i);
    c.vertices.push_back({network.PositionOf(a), network.IdOf(a)});
    const auto& row = network.Lengths(a);
    for (int j = 1; j < i; ++j) {
      if (row[j] != 0) c.paths.push_back({static_cast<Slot>(j), a, row[j]});
    }
  }
  // Kept for as long as the undo history: no spare capacity.
  c.paths.shrink_to_fit();
  c.marks = network.MarkedPairs();
  c.marks.shrink_to_fit();
  return c;
}

Network NetworkFromContents(const NetworkContents& contents) {
  Network network;
  for (const NetworkContents::Vertex& v : contents.vertices) {
    network.InsertVertex(static_cast<Slot>(network.VertexCount() + 1), v.position, v.id);
  }
  for (const NetworkContents::Path& p : contents.paths) network.SetLength(p.a, p.b, p.length);
  for (const Pair& m : contents.marks) network.MarkPath(m.a, m.b);
  return network;
}

}  // namespace model

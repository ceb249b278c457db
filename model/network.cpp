/*
 * Edits a dense graph held in fixed tables indexed by slot, and converts it to sparse data and
 * back. The removals zero the row and column they give up, so cells beyond count_ stay 0 and an
 * added vertex starts without paths. NetworkFromData puts the vertices in first, then lengths and
 * marks.
 */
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
  // Row and column move together to keep the table symmetric. At k == to the cell copied is the
  // path between the two slots; it must already be 0, or it would land on the diagonal. Marks stay
  // behind.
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
  // Runs while count_ still includes top. AddVertex sets only position and identity, so it relies
  // on these cells being 0.
  for (int k = 1; k <= count_; ++k) {
    lengths_[k][top] = lengths_[top][k] = 0;
    marks_[k][top] = marks_[top][k] = 0;
  }
  positions_[top] = {};
  ids_[top] = 0;
  --count_;
}

void Network::DeleteVertex(Slot slot) {
  // Has to precede the change of count_, which bounds the clearing, and the move, which carries no
  // marks.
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
  // With 4 vertices, inserting at slot 2 makes top 5: the vertex in 2 moves to 5 and leaves 2
  // without paths.
  const Slot top = ++count_;
  if (slot != top) MoveVertexSlot(slot, top);
  positions_[slot] = position;
  ids_[slot] = id;
  // With nextId_ at 4, a restored 7 raises it to 8 and a restored 2 leaves it at 4, so AddVertex
  // repeats neither.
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
  const PathRange marked = MarkedPaths();
  return marked.begin() != marked.end();
}

std::vector<Pair> Network::MarkedPairs() const {
  std::vector<Pair> pairs;
  for (const PathRef p : MarkedPaths()) pairs.push_back({p.lower, p.higher});
  return pairs;
}

void Network::Clear() {
  // The assignment below resets the counter to 1, which would hand out old identities again.
  const VertexId next = nextId_;
  *this = Network();
  nextId_ = next;
}

bool operator==(const Network& x, const Network& y) {
  // nextId_ is not compared: equal networks may number their next vertex differently.
  const int n = x.count_;
  if (n != y.count_) return false;
  for (int i = 1; i <= n; ++i) {
    if (x.positions_[i] != y.positions_[i] || x.ids_[i] != y.ids_[i]) return false;
    if (!std::equal(&x.lengths_[i][1], &x.lengths_[i][1] + n, &y.lengths_[i][1])) return false;
    if (!std::equal(&x.marks_[i][1], &x.marks_[i][1] + n, &y.marks_[i][1])) return false;
  }
  return true;
}

PathRange::Iterator::Iterator(const Network& network, Keep keep, int row, int lastRow)
    : network_(&network), keep_(keep), row_(row), column_(1), lastRow_(lastRow) {
  // An empty network asks for rows 2 to 0; without this, begin would stay at row 2 and never equal
  // the end at row 1.
  if (row_ > lastRow_) {
    row_ = lastRow_ + 1;
    return;
  }
  SkipToKept();
}

NetworkData DataOf(const Network& network) {
  NetworkData data;
  data.vertices.reserve(network.VertexCount());
  for (const Slot s : network.Slots()) {
    data.vertices.push_back({network.PositionOf(s), network.IdOf(s)});
  }
  for (const PathRef p : network.StoredLengths())
    data.pairs.push_back({p.lower, p.higher, p.length});
  data.marks = network.MarkedPairs();
  // Kept for as long as the undo history: no spare capacity.
  data.pairs.shrink_to_fit();
  data.marks.shrink_to_fit();
  return data;
}

Network NetworkFromData(const NetworkData& data) {
  Network network;
  for (const NetworkData::Vertex& v : data.vertices) {
    if (v.id == 0) {
      network.AddVertex(v.position);
    } else {
      // Count + 1 is the new top slot, so nothing moves and the identity is kept.
      network.InsertVertex(static_cast<Slot>(network.VertexCount() + 1), v.position, v.id);
    }
  }
  for (const NetworkData::Pair& p : data.pairs) network.SetLength(p.from, p.to, p.length);
  for (const Pair& m : data.marks) network.MarkPath(m.a, m.b);
  return network;
}

}  // namespace model

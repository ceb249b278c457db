/*
 * Carries out, reverses and announces the changes of the network. The stack calls redo and undo,
 * and both go through NetworkCommand::Apply, which announces, lets the concrete step write the
 * network, and announces again. Each step records at construction what its undo needs, so it has
 * to be made while the network is still unchanged. Slots are remembered as plain numbers, which
 * holds because the stack runs steps strictly in order, so each finds the network as it was on its
 * own turn.
 */
#include "ui/document/undo_commands.h"

#include "ui/texts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace ui {

using Kind = NetworkChange::Kind;

NetworkCommand::NetworkCommand(model::Network& network, ChangeAnnouncer& announcer,
                               const QString& name, Kind kind)
    : QUndoCommand(name), network_(network), announcer_(announcer), kind_(kind) {}

void NetworkCommand::redo() { Apply(true); }
void NetworkCommand::undo() { Apply(false); }

void NetworkCommand::Apply(bool forward) {
  model::Network& network = network_;
  // Replayed is false only on the first redo, when done_ is still false; an undo and any later
  // redo give true.
  NetworkChange before{kind_, done_ || !forward, {}, {}, drawn_};
  Touched(network, before);
  announcer_.AboutToChange(before);
  if (forward) {
    Redo(network);
  } else {
    Undo(network);
  }
  NetworkChange after{kind_, before.replayed, {}, {}, drawn_};
  // Asked again because the answer depends on the network as it stands: deleting slot 2 of 5
  // touches 2 and 5 before, and 2 and 4 after.
  Touched(network, after);
  done_ = true;
  announcer_.Changed(after);
}

PlaceVertexCommand::PlaceVertexCommand(model::Network& network, ChangeAnnouncer& announcer,
                                       model::Position position)
    : NetworkCommand(network, announcer, texts::kStepPlace, Kind::VertexPlaced),
      position_(position) {}

void PlaceVertexCommand::Redo(model::Network& n) {
  // An id_ of 0 marks the first run, when the network gives the id. A redo puts the vertex back
  // under that same id.
  if (id_ == 0) {
    n.AddVertex(position_);
    id_ = n.IdOf(static_cast<model::Slot>(n.VertexCount()));
  } else {
    n.InsertVertex(static_cast<model::Slot>(n.VertexCount() + 1), position_, id_);
  }
}

// Later steps are undone by now, so the vertex placed here is the last one again.
void PlaceVertexCommand::Undo(model::Network& n) { n.RemoveLastVertex(); }

MoveVertexCommand::MoveVertexCommand(model::Network& network, ChangeAnnouncer& announcer,
                                     model::Slot slot, model::Position to, const QString& name)
    : NetworkCommand(network, announcer, name, Kind::VertexMoved),
      slot_(slot),
      from_(Network().PositionOf(slot)),
      to_(to) {}

void MoveVertexCommand::Redo(model::Network& n) { n.MoveVertex(slot_, to_); }
void MoveVertexCommand::Undo(model::Network& n) { n.MoveVertex(slot_, from_); }

DeleteVertexCommand::DeleteVertexCommand(model::Network& network, ChangeAnnouncer& announcer,
                                         model::Slot slot)
    : NetworkCommand(network, announcer, texts::kStepDelete, Kind::VertexDeleted), slot_(slot) {
  const model::Network& n = Network();
  removed_.vertices = {{n.PositionOf(slot), n.IdOf(slot)}};
  // Keeps the lengths of the vertex's own paths but the marks of the whole network, since the
  // deletion clears them all.
  for (const model::Slot k : n.Slots()) {
    if (n.Length(slot, k) != 0) removed_.pairs.push_back({slot, k, n.Length(slot, k)});
  }
  removed_.pairs.shrink_to_fit();
  removed_.marks = n.MarkedPairs();
  removed_.marks.shrink_to_fit();
}

void DeleteVertexCommand::Redo(model::Network& n) { n.DeleteVertex(slot_); }

// The vertex's paths, those of the last vertex, which moves into its slot and
// so is drawn at another point of the order, and every tree path, since a
// deletion takes every mark away.
void DeleteVertexCommand::Touched(const model::Network& n, NetworkChange& change) const {
  // Once the last vertex is deleted its slot is past the count, so after the change neither line
  // adds a vertex.
  if (slot_ <= n.VertexCount()) change.vertices.push_back(slot_);
  if (n.VertexCount() > slot_) change.vertices.push_back(static_cast<model::Slot>(n.VertexCount()));
  const std::vector<model::Pair> marked = n.MarkedPairs();
  change.pairs.insert(change.pairs.end(), marked.begin(), marked.end());
}

void DeleteVertexCommand::Undo(model::Network& n) {
  const model::NetworkData::Vertex& v = removed_.vertices.front();
  // The saved pairs and marks use the slot numbers from before the deletion, so the vertex returns
  // to its slot first, then its paths, and the marks last.
  n.InsertVertex(slot_, v.position, v.id);
  for (const model::NetworkData::Pair& p : removed_.pairs) n.SetLength(p.from, p.to, p.length);
  for (const model::Pair& m : removed_.marks) n.MarkPath(m.a, m.b);
}

// With no path between the two, from_ is 0, so undoing a new path removes it.
SetLengthCommand::SetLengthCommand(model::Network& network, ChangeAnnouncer& announcer,
                                   model::Slot a, model::Slot b, std::int32_t length,
                                   const QString& name)
    : NetworkCommand(network, announcer, name, Kind::Length),
      a_(a),
      b_(b),
      from_(Network().Length(a, b)),
      to_(length) {}

void SetLengthCommand::Redo(model::Network& n) { n.SetLength(a_, b_, to_); }
void SetLengthCommand::Undo(model::Network& n) { n.SetLength(a_, b_, from_); }

TreeMarksCommand::TreeMarksCommand(model::Network& network, ChangeAnnouncer& announcer,
                                   std::vector<model::Pair> from, std::vector<model::Pair> to,
                                   const QString& name)
    : NetworkCommand(network, announcer, name, Kind::Marks),
      from_(std::move(from)),
      to_(std::move(to)) {}

// The pairs marked on one side and not on the other; both sides are in the
// order MarkedPairs gives, by higher slot, then lower.
void TreeMarksCommand::Touched(const model::Network&, NetworkChange& change) const {
  // The algorithm needs both lists sorted by this same comparison. From 1-2, 1-3 to 1-2, 2-3 it
  // gives 1-3 and 2-3; 1-2 keeps its mark and is left out. The network is not read, so both
  // announcements name the same pairs.
  std::set_symmetric_difference(
      from_.begin(), from_.end(), to_.begin(), to_.end(), std::back_inserter(change.pairs),
      [](model::Pair x, model::Pair y) { return std::pair(x.b, x.a) < std::pair(y.b, y.a); });
}

void TreeMarksCommand::Apply(model::Network& n, const std::vector<model::Pair>& marks) {
  // Clearing first leaves exactly the given marks, whichever way the step runs.
  n.ClearTreeMarks();
  for (const model::Pair& m : marks) n.MarkPath(m.a, m.b);
}

// Both networks are kept whole as data, the old one read before the first redo overwrites it.
ReplaceNetworkCommand::ReplaceNetworkCommand(model::Network& network, ChangeAnnouncer& announcer,
                                             const model::Network& to, const QString& name)
    : NetworkCommand(network, announcer, name, Kind::Whole),
      from_(model::DataOf(network)),
      to_(model::DataOf(to)) {}

}  // namespace ui

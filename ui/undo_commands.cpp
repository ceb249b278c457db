/*
 * Undo steps that change the network through the document's Edit. Pushing a command on a
 * QUndoStack runs redo, so constructors only record the state before the change and redo makes it,
 * the first time included. Recorded slots stay right because the stack replays in strict order, so
 * a step meets the numbering it was recorded with. Steps that change vertices or the whole network
 * end with NotifyVertices; those for lengths and marks do not.
 */
#include "ui/undo_commands.h"

#include "ui/network_document.h"
#include "ui/texts.h"

namespace ui {

PlaceVertexCommand::PlaceVertexCommand(NetworkDocument& document, model::Position position)
    : QUndoCommand(texts::kStepPlace), document_(document), position_(position) {}

void PlaceVertexCommand::redo() {
  model::Network& n = document_.Edit();
  // An id of 0 means the step has not run yet. The first run keeps the id the network gave; later
  // runs put the same id back, so a later delete step that recorded it still names this vertex.
  if (id_ == 0) {
    n.AddVertex(position_);
    // Slots count from 1, so the newest vertex has the slot equal to the count.
    id_ = n.IdOf(static_cast<model::Slot>(n.VertexCount()));
  } else {
    n.InsertVertex(static_cast<model::Slot>(n.VertexCount() + 1), position_, id_);
  }
  document_.NotifyVertices();
}

void PlaceVertexCommand::undo() {
  // Later steps are undone before this one, so the last vertex is the one placed here.
  document_.Edit().RemoveLastVertex();
  document_.NotifyVertices();
}

// The old position is read now, before the first redo overwrites it.
MoveVertexCommand::MoveVertexCommand(NetworkDocument& document, model::Slot slot,
                                     model::Position to)
    : QUndoCommand(texts::kStepMove),
      document_(document),
      slot_(slot),
      from_(document.Network().PositionOf(slot)),
      to_(to) {}

void MoveVertexCommand::redo() {
  document_.Edit().MoveVertex(slot_, to_);
  document_.NotifyVertices();
}

void MoveVertexCommand::undo() {
  document_.Edit().MoveVertex(slot_, from_);
  document_.NotifyVertices();
}

DeleteVertexCommand::DeleteVertexCommand(NetworkDocument& document, model::Slot slot)
    : QUndoCommand(texts::kStepDelete),
      document_(document),
      slot_(slot),
      position_(document.Network().PositionOf(slot)),
      id_(document.Network().IdOf(slot)),
      marks_(document.Network().MarkedPairs()) {
  const model::Network& n = document.Network();
  const auto& row = n.Lengths(slot);
  // A length of 0 means no path. Deleting slot 2 of three with lengths 7, 0, 4 stores partner 1
  // with 7 and partner 3 with 4.
  for (int k = 1; k <= n.VertexCount(); ++k) {
    if (row[k] != 0) paths_.push_back({static_cast<model::Slot>(k), row[k]});
  }
  paths_.shrink_to_fit();
}

void DeleteVertexCommand::redo() {
  document_.Edit().DeleteVertex(slot_);
  document_.NotifyVertices();
}

void DeleteVertexCommand::undo() {
  model::Network& n = document_.Edit();
  // The vertex goes back first: partners and marks were recorded in the numbering that includes
  // it.
  n.InsertVertex(slot_, position_, id_);
  for (const Path& p : paths_) n.SetLength(slot_, p.partner, p.length);
  for (const model::Pair& m : marks_) n.MarkPath(m.a, m.b);
  document_.NotifyVertices();
}

SetLengthCommand::SetLengthCommand(NetworkDocument& document, model::Slot a, model::Slot b,
                                   std::int32_t length)
    : QUndoCommand(texts::kStepLength),
      document_(document),
      a_(a),
      b_(b),
      from_(document.Network().Length(a, b)),
      to_(length) {}

void SetLengthCommand::redo() { document_.Edit().SetLength(a_, b_, to_); }
// If there was no path before, from_ is 0 and writing it takes the path away again.
void SetLengthCommand::undo() { document_.Edit().SetLength(a_, b_, from_); }

TreeMarksCommand::TreeMarksCommand(NetworkDocument& document, std::vector<model::Pair> from,
                                   std::vector<model::Pair> to, const QString& name)
    : QUndoCommand(name), document_(document), from_(std::move(from)), to_(std::move(to)) {}

void TreeMarksCommand::redo() { Apply(to_); }
void TreeMarksCommand::undo() { Apply(from_); }

void TreeMarksCommand::Apply(const std::vector<model::Pair>& marks) {
  model::Network& n = document_.Edit();
  // Marks are only added below, so the old set must go first; an empty list leaves none.
  n.ClearTreeMarks();
  for (const model::Pair& m : marks) n.MarkPath(m.a, m.b);
}

ReplaceNetworkCommand::ReplaceNetworkCommand(NetworkDocument& document, const model::Network& to,
                                             const QString& name)
    : QUndoCommand(name),
      document_(document),
      from_(model::ContentsOf(document.Network())),
      to_(model::ContentsOf(to)) {}

void ReplaceNetworkCommand::redo() {
  // Assigns into the document's existing network, so references to it stay valid.
  document_.Edit() = model::NetworkFromContents(to_);
  document_.NotifyVertices();
}

void ReplaceNetworkCommand::undo() {
  document_.Edit() = model::NetworkFromContents(from_);
  document_.NotifyVertices();
}

}  // namespace ui

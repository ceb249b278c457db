/*
 * Turns requests to edit the network into undo steps. Pushing a step on the stack runs it at once:
 * the step writes the network and announces the change through the document's private announcer
 * methods, which emit the signals. Placing on a full network, moving to the same point or setting
 * an equal length returns before any push.
 */
#include "ui/document/network_document.h"

#include "model/spanning_tree.h"
#include "ui/document/undo_commands.h"
#include "ui/texts.h"

namespace ui {

NetworkDocument::NetworkDocument(QObject* parent) : QObject(parent) {
  // QUndoStack accepts a limit only while it is empty, so this comes before any push.
  undo_.setUndoLimit(kUndoLimit);
}

model::Slot NetworkDocument::PlaceVertex(model::Position position, Drawn drawn) {
  if (network_.Full()) return 0;
  auto* command = new PlaceVertexCommand(network_, *this, position);
  // The push runs the step at once and its announcements carry the drawn flag, so the flag is
  // settled first.
  if (drawn == Drawn::NotYet) command->SetUndrawn();
  undo_.push(command);
  // The vertex is in the network by now and took the last slot: with 4 before, this returns 5.
  return static_cast<model::Slot>(network_.VertexCount());
}

bool NetworkDocument::MoveVertex(model::Slot slot, model::Position position,
                                 const QString& stepName) {
  if (network_.PositionOf(slot) == position) return false;
  undo_.push(new MoveVertexCommand(network_, *this, slot, position, stepName));
  return true;
}

void NetworkDocument::DeleteVertex(model::Slot slot) {
  undo_.push(new DeleteVertexCommand(network_, *this, slot));
}

void NetworkDocument::SetLength(model::Slot a, model::Slot b, std::int32_t length,
                                const QString& stepName, Drawn drawn) {
  if (a == b || network_.Length(a, b) == length) return;
  auto* command = new SetLengthCommand(network_, *this, a, b, length, stepName);
  if (drawn == Drawn::NotYet) command->SetUndrawn();
  undo_.push(command);
}

bool NetworkDocument::BuildTree() {
  // Built on a copy, so the document's own marks change only through an undo step.
  model::Network built = network_;
  const bool found = model::BuildSpanningTree(built);
  std::vector<model::Pair> before = network_.MarkedPairs();
  std::vector<model::Pair> after = built.MarkedPairs();
  if (before == after) {
    emit refreshRequested();
  } else {
    before.shrink_to_fit();
    after.shrink_to_fit();
    undo_.push(new TreeMarksCommand(network_, *this, std::move(before), std::move(after),
                                    texts::kStepTree));
  }
  return found;
}

void NetworkDocument::ClearTreeMarks() {
  std::vector<model::Pair> before = network_.MarkedPairs();
  if (before.empty()) {
    emit refreshRequested();
    return;
  }
  before.shrink_to_fit();
  undo_.push(new TreeMarksCommand(network_, *this, std::move(before), {}, texts::kStepUncolour));
}

void NetworkDocument::Replace(const model::Network& network, const QString& stepName) {
  if (network == network_) return;
  undo_.push(new ReplaceNetworkCommand(network_, *this, network, stepName));
}

}  // namespace ui

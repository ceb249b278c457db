// The one network being edited. It is its only writer: every change is an
// undo step, and every step, done, undone or redone, ends in one
// announcement of what it changed, to which the views and the repaint listen.
#pragma once

#include <QObject>
#include <QUndoStack>
#include <vector>

#include "model/network.h"
#include "ui/document/network_change.h"

namespace ui {

class NetworkDocument : public QObject, private ChangeAnnouncer {
  Q_OBJECT

 public:
  static constexpr int kUndoLimit = 500;

  // Whether the one asking for a placement or a length drew it on the
  // surface already, as the tools do; the table's edits are drawn by the repaint.
  enum class Drawn { ByTheTool, NotYet };

  explicit NetworkDocument(QObject* parent);

  const model::Network& Network() const { return network_; }
  QUndoStack* UndoStack() { return &undo_; }

  // The slot it took, or 0 when the network is full.
  model::Slot PlaceVertex(model::Position position, Drawn drawn = Drawn::ByTheTool);
  // False when the vertex is there already.
  bool MoveVertex(model::Slot slot, model::Position position, const QString& stepName);
  void DeleteVertex(model::Slot slot);
  void SetLength(model::Slot a, model::Slot b, std::int32_t length, const QString& stepName,
                 Drawn drawn = Drawn::ByTheTool);
  // False when the network has no spanning tree. The tree is built and shown
  // anew even when its marks come out as they were.
  bool BuildTree();
  void ClearTreeMarks();
  // Clear and a loaded file: the whole network at once.
  void Replace(const model::Network& network, const QString& stepName);

 signals:
  // Before and after each change is applied.
  void aboutToChange(const ui::NetworkChange& change);
  void changed(const ui::NetworkChange& change);
  // A command that changed nothing, after which the surface is to show the
  // network alone all the same.
  void refreshRequested();

 private:
  // The undo steps, given the network to change, tell through these.
  void AboutToChange(const NetworkChange& change) override { emit aboutToChange(change); }
  void Changed(const NetworkChange& change) override { emit changed(change); }

  model::Network network_;
  QUndoStack undo_;
};

}  // namespace ui

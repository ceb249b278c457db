// The one network being edited, changed only through these operations, each
// of which that changes something becomes one undo step.
#pragma once

#include <QObject>
#include <QUndoStack>

#include "model/network.h"

namespace ui {

class NetworkDocument : public QObject {
  Q_OBJECT

 public:
  static constexpr int kUndoLimit = 500;

  explicit NetworkDocument(QObject* parent);

  const model::Network& Network() const { return network_; }
  QUndoStack* UndoStack() { return &undo_; }

  // The slot it took, or 0 when the network is full.
  model::Slot PlaceVertex(model::Position position);
  void MoveVertex(model::Slot slot, model::Position position);
  void DeleteVertex(model::Slot slot);
  void SetLength(model::Slot a, model::Slot b, std::int32_t length);
  // False when the network has no spanning tree.
  bool BuildTree();
  void ClearTreeMarks();
  // Clear and a loaded file: the whole network at once.
  void Replace(const model::Network& network, const QString& stepName);

  // Used by the undo steps: applies a change and tells the views.
  model::Network& Edit() { return network_; }
  void NotifyVertices() { emit verticesChanged(); }

 signals:
  // Vertices came, went, moved or changed slots.
  void verticesChanged();

 private:
  model::Network network_;
  QUndoStack undo_;
};

}  // namespace ui

// The one network being edited. It is its only writer: every change is an
// undo step, and every step, done, undone or redone, ends in one
// announcement of what it changed, to which the views and the repaint listen.
#pragma once

#include <QObject>
#include <QUndoStack>
#include <vector>

#include "model/network.h"

namespace ui {

struct NetworkChange {
  enum class Kind { VertexPlaced, VertexMoved, VertexDeleted, Length, Marks, Whole };
  Kind kind;
  // By undo or redo, rather than the step done for the first time.
  bool replayed = false;
  // What may be drawn otherwise, in the network as it stands when this is
  // announced, before and after the change: every path of these vertices,
  // and these single pairs. A whole network replaced touches everything.
  std::vector<model::Slot> vertices;
  std::vector<model::Pair> pairs;

  // Whether the circles may have come, gone, moved or changed slots.
  bool TouchesVertices() const { return kind != Kind::Length && kind != Kind::Marks; }
  // A vertex just placed, or a path just stored, is on the surface already as
  // the tool drew it, and stays so until the next repaint (a length typed as
  // 007 shows as typed); every other change is painted anew.
  bool DrawnByTheTool() const {
    return !replayed && (kind == Kind::VertexPlaced || kind == Kind::Length);
  }
};

class NetworkCommand;

class NetworkDocument : public QObject {
  Q_OBJECT

 public:
  static constexpr int kUndoLimit = 500;

  explicit NetworkDocument(QObject* parent);

  const model::Network& Network() const { return network_; }
  QUndoStack* UndoStack() { return &undo_; }

  // The slot it took, or 0 when the network is full.
  model::Slot PlaceVertex(model::Position position);
  // False when the vertex is there already.
  bool MoveVertex(model::Slot slot, model::Position position);
  void DeleteVertex(model::Slot slot);
  void SetLength(model::Slot a, model::Slot b, std::int32_t length);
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

 private:
  friend class NetworkCommand;

  model::Network network_;
  QUndoStack undo_;
};

}  // namespace ui

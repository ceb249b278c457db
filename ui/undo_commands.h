// One undo step for each kind of change of the network. Each keeps only what
// its change touched.
#pragma once

#include <QUndoCommand>
#include <vector>

#include "model/network.h"

namespace ui {

class NetworkDocument;

class PlaceVertexCommand : public QUndoCommand {
 public:
  PlaceVertexCommand(NetworkDocument& document, model::Position position);
  void redo() override;
  void undo() override;

 private:
  NetworkDocument& document_;
  model::Position position_;
  model::VertexId id_ = 0;
};

class MoveVertexCommand : public QUndoCommand {
 public:
  MoveVertexCommand(NetworkDocument& document, model::Slot slot, model::Position to);
  void redo() override;
  void undo() override;

 private:
  NetworkDocument& document_;
  model::Slot slot_;
  model::Position from_, to_;
};

class DeleteVertexCommand : public QUndoCommand {
 public:
  DeleteVertexCommand(NetworkDocument& document, model::Slot slot);
  void redo() override;
  void undo() override;

 private:
  struct Path {
    model::Slot partner;
    std::int32_t length;
  };
  NetworkDocument& document_;
  model::Slot slot_;
  model::Position position_;
  model::VertexId id_;
  std::vector<Path> paths_;
  std::vector<model::Pair> marks_;  // every mark goes with a deletion
};

class SetLengthCommand : public QUndoCommand {
 public:
  SetLengthCommand(NetworkDocument& document, model::Slot a, model::Slot b, std::int32_t length);
  void redo() override;
  void undo() override;

 private:
  NetworkDocument& document_;
  model::Slot a_, b_;
  std::int32_t from_, to_;
};

// Building the tree or taking its colouring away: one set of marks for another.
class TreeMarksCommand : public QUndoCommand {
 public:
  TreeMarksCommand(NetworkDocument& document, std::vector<model::Pair> from,
                   std::vector<model::Pair> to, const QString& name);
  void redo() override;
  void undo() override;

 private:
  void Apply(const std::vector<model::Pair>& marks);

  NetworkDocument& document_;
  std::vector<model::Pair> from_, to_;
};

// Clear and load: one whole network for another.
class ReplaceNetworkCommand : public QUndoCommand {
 public:
  ReplaceNetworkCommand(NetworkDocument& document, const model::Network& to, const QString& name);
  void redo() override;
  void undo() override;

 private:
  NetworkDocument& document_;
  model::NetworkContents from_, to_;
};

}  // namespace ui

// One undo step for each kind of change of the network. Each keeps only what
// its change touched, and each, done or undone, is announced by the document.
#pragma once

#include <QUndoCommand>
#include <vector>

#include "model/network.h"
#include "ui/document/network_change.h"

namespace ui {

class NetworkCommand : public QUndoCommand {
 public:
  void redo() final;
  void undo() final;
  // The change, done the first time, is for the repaint to draw.
  void SetUndrawn() { drawn_ = false; }

 protected:
  NetworkCommand(model::Network& network, ChangeAnnouncer& announcer, const QString& name,
                 NetworkChange::Kind kind);
  const model::Network& Network() const { return network_; }

  virtual void Redo(model::Network& network) = 0;
  virtual void Undo(model::Network& network) = 0;
  // Adds what the step may draw otherwise in the network as it stands.
  virtual void Touched(const model::Network&, NetworkChange&) const {}

 private:
  void Apply(bool forward);

  model::Network& network_;
  ChangeAnnouncer& announcer_;
  NetworkChange::Kind kind_;
  bool done_ = false;
  bool drawn_ = true;
};

class PlaceVertexCommand : public NetworkCommand {
 public:
  PlaceVertexCommand(model::Network& network, ChangeAnnouncer& announcer, model::Position position);

 private:
  void Redo(model::Network& network) override;
  void Undo(model::Network& network) override;

  model::Position position_;
  model::VertexId id_ = 0;
};

class MoveVertexCommand : public NetworkCommand {
 public:
  MoveVertexCommand(model::Network& network, ChangeAnnouncer& announcer, model::Slot slot,
                    model::Position to, const QString& name);

 private:
  void Redo(model::Network& network) override;
  void Undo(model::Network& network) override;
  void Touched(const model::Network&, NetworkChange& change) const override {
    change.vertices.push_back(slot_);
  }

  model::Slot slot_;
  model::Position from_, to_;
};

class DeleteVertexCommand : public NetworkCommand {
 public:
  DeleteVertexCommand(model::Network& network, ChangeAnnouncer& announcer, model::Slot slot);

 private:
  void Redo(model::Network& network) override;
  void Undo(model::Network& network) override;
  void Touched(const model::Network& network, NetworkChange& change) const override;

  model::Slot slot_;
  // The vertex with every length it had and every mark, which all go with
  // a deletion.
  model::NetworkData removed_;
};

class SetLengthCommand : public NetworkCommand {
 public:
  SetLengthCommand(model::Network& network, ChangeAnnouncer& announcer, model::Slot a,
                   model::Slot b, std::int32_t length, const QString& name);

 private:
  void Redo(model::Network& network) override;
  void Undo(model::Network& network) override;
  void Touched(const model::Network&, NetworkChange& change) const override {
    change.pairs.push_back({a_, b_});
  }

  model::Slot a_, b_;
  std::int32_t from_, to_;
};

// Building the tree or taking its colouring away: one set of marks for another.
class TreeMarksCommand : public NetworkCommand {
 public:
  TreeMarksCommand(model::Network& network, ChangeAnnouncer& announcer,
                   std::vector<model::Pair> from, std::vector<model::Pair> to, const QString& name);

 private:
  void Redo(model::Network& network) override { Apply(network, to_); }
  void Undo(model::Network& network) override { Apply(network, from_); }
  void Touched(const model::Network& network, NetworkChange& change) const override;
  static void Apply(model::Network& network, const std::vector<model::Pair>& marks);

  std::vector<model::Pair> from_, to_;
};

// Clear and load: one whole network for another.
class ReplaceNetworkCommand : public NetworkCommand {
 public:
  ReplaceNetworkCommand(model::Network& network, ChangeAnnouncer& announcer,
                        const model::Network& to, const QString& name);

 private:
  void Redo(model::Network& network) override { network = model::NetworkFromData(to_); }
  void Undo(model::Network& network) override { network = model::NetworkFromData(from_); }

  model::NetworkData from_, to_;
};

}  // namespace ui

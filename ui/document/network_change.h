// What a change of the network touched, as the undo steps tell it to the
// document, which tells the views and the repaint.
#pragma once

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
  // Whoever made a placement or a length drew it already (a tool); false for
  // one typed elsewhere, which the repaint draws.
  bool drawn = true;

  // Whether the circles may have come, gone, moved or changed slots.
  bool TouchesVertices() const { return kind != Kind::Length && kind != Kind::Marks; }
  // A vertex just placed, or a path just stored, is on the surface already as
  // the tool drew it, and stays so until the next repaint (a length typed as
  // 007 shows as typed); every other change is painted anew.
  bool DrawnByTheTool() const {
    return drawn && !replayed && (kind == Kind::VertexPlaced || kind == Kind::Length);
  }
};

// Where an undo step tells that it is about to change the network, and that
// it has.
class ChangeAnnouncer {
 public:
  virtual ~ChangeAnnouncer() = default;
  virtual void AboutToChange(const NetworkChange& change) = 0;
  virtual void Changed(const NetworkChange& change) = 0;
};

}  // namespace ui

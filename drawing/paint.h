// Drawing one path, and the paint pass that redraws every stored path: tree
// paths in lime, the others in black.
#pragma once

#include <cstdint>

#include "drawing/canvas.h"
#include "model/network.h"

namespace drawing {

// Rim-to-rim line between the circles at the two positions, then the length
// in decimal at the label anchor, with the canvas's current pen, font and brush.
void DrawPath(Canvas& canvas, model::Position first, model::Position second, std::int32_t length);

// Whether DrawPath for the circles at the two positions could change what
// the canvas draws on: the line lies near the segment between the centres,
// the label near the middle between them. label: the canvas's LabelReach().
bool PathMayTouch(const Canvas& canvas, const Canvas::Reach& label, model::Position first,
                  model::Position second);

// The canvas's LabelReach(), asked once a pass meets its first path: a
// surface readies its number glyphs to answer, which a start without paths
// never needs.
class LabelReach {
 public:
  explicit LabelReach(const Canvas& canvas) : canvas_(canvas) {}
  const Canvas::Reach& Get() {
    if (!asked_) {
      reach_ = canvas_.LabelReach();
      asked_ = true;
    }
    return reach_;
  }

 private:
  const Canvas& canvas_;
  bool asked_ = false;
  Canvas::Reach reach_{};
};

// Every path of slots 1..VertexCount once, from the lower triangle, higher
// slot first; leaves the pen black.
void PaintPaths(const model::Network& network, Canvas& canvas);

}  // namespace drawing

// The paths of a pass worked out once and drawn on several canvases: a pass
// shared out in bands of rows would otherwise have each band cull the whole
// network and place every path's rim points again, which costs a band as
// much as a good part of its own pixels.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/path_geometry.h"
#include "drawing/step_paint.h"
#include "model/network.h"

namespace drawing {

class PathPlan {
 public:
  // Readies a plan of what PaintShown(network, stage, canvas) draws, in
  // `pieces` pieces of the network, each built once by whichever Paint
  // reaches it first. The network, the stage and the canvas stay as they
  // are, and the canvas undrawn on, until every Paint has returned.
  void Start(const model::Network& network, const TreeStage* stage, Canvas& canvas, int pieces);

  // What PaintShown draws, on a canvas that draws part of what Start's
  // canvas does (a band of its rows): the same operations in the same
  // order, those that cannot change this canvas left out. Paints on several
  // threads share the building; each draws every piece, waiting for one
  // another thread is building. Leaves the pen black, where PaintShown does.
  void Paint(Canvas& canvas);

 private:
  // The rim points; the label's corner follows from them. 40 bytes: a
  // plan of the complete network is some 190 KB.
  struct Planned {
    std::int64_t x1, y1, x2, y2;
    std::int32_t length;
    Color pen;
  };
  struct Piece {
    model::Slot fromHigher = 2, toHigher = 1;  // the higher slots it covers, inclusive
    std::vector<Planned> paths;                // reserved in Start: building never allocates
    std::atomic<int> built{0};
  };
  void Build(Piece& piece) noexcept;

  const model::Network* network_ = nullptr;
  const TreeStage* stage_ = nullptr;
  Canvas* canvas_ = nullptr;
  std::vector<std::unique_ptr<Piece>> pieces_;  // kept from pass to pass, with their room
  int used_ = 0;                                // of them, this pass
  std::atomic<int> next_{0};                    // the next piece to claim
};

}  // namespace drawing

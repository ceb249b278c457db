#include "drawing/paint.h"

#include "drawing/path_geometry.h"
#include "model/conversions.h"

namespace drawing {

void DrawPath(Canvas& canvas, model::Position first, model::Position second, std::int32_t length) {
  const PathPoints p = PathGeometry(first.left, first.top, second.left, second.top);
  canvas.MoveTo(p.x1, p.y1);
  canvas.LineTo(p.x2, p.y2);
  canvas.TextOut(p.lx, p.ly, model::IntToStr(length));
}

void PaintPaths(const model::Network& network, Canvas& canvas) {
  for (const model::PathRef p : network.Paths()) {
    if (p.marked) canvas.SetPenColor(kLime);
    DrawPath(canvas, network.PositionOf(p.higher), network.PositionOf(p.lower), p.length);
    canvas.SetPenColor(kBlack);
  }
}

}  // namespace drawing

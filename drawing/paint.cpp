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
  const int n = network.VertexCount();
  for (int i = 2; i <= n; ++i) {
    const model::Slot a = static_cast<model::Slot>(i);
    const auto& row = network.Lengths(a);
    for (int j = 1; j < i; ++j) {
      if (row[j] <= 0) continue;
      const model::Slot b = static_cast<model::Slot>(j);
      if (network.TreeMark(a, b)) canvas.SetPenColor(kLime);
      DrawPath(canvas, network.PositionOf(a), network.PositionOf(b), row[j]);
      canvas.SetPenColor(kBlack);
    }
  }
}

}  // namespace drawing

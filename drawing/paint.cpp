#include "drawing/paint.h"

#include "drawing/path_geometry.h"
#include "model/conversions.h"

namespace drawing {

void DrawPath(Canvas& canvas, const model::Circle& first, const model::Circle& second,
              std::int32_t length) {
  const PathPoints p = PathGeometry(first.Left(), first.Top(), second.Left(), second.Top());
  canvas.MoveTo(p.x1, p.y1);
  canvas.LineTo(p.x2, p.y2);
  canvas.TextOut(p.lx, p.ly, model::IntToStr(length));
}

void Form1Paint(const model::NetworkStore& store, Canvas& canvas) {
  const int n = store.VertexCount;
  for (int i = 2; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      const std::int32_t length = store.Lengths[i][j];
      // An empty slot never holds a path between user actions; skip rather
      // than trust that in the middle of one.
      if (length <= 0 || store.Shapes[i] == nullptr || store.Shapes[j] == nullptr) continue;
      if (store.TreeMarks[i][j] == 1) canvas.SetPenColor(kLime);
      DrawPath(canvas, *store.Shapes[i], *store.Shapes[j], length);
      canvas.SetPenColor(kBlack);
    }
  }
}

}  // namespace drawing

#include "drawing/paint.h"

#include "drawing/path_geometry.h"

#include <algorithm>
#include "model/conversions.h"

namespace drawing {

void DrawPath(Canvas& canvas, model::Position first, model::Position second, std::int32_t length) {
  const PathPoints p = PathGeometry(first.left, first.top, second.left, second.top);
  canvas.MoveTo(p.x1, p.y1);
  canvas.LineTo(p.x2, p.y2);
  canvas.TextOut(p.lx, p.ly, model::IntToStr(length));
}

namespace {

// Far more than a path's line and label can reach beyond its two circles: a
// label starts between the rims and holds at most eleven characters.
constexpr std::int64_t kLabelReach = 160;

bool MayTouch(const Canvas& canvas, model::Position a, model::Position b) {
  const std::int64_t left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  const std::int64_t right = std::int64_t{std::max(a.left, b.left)} + kCircleSize;
  const std::int64_t bottom = std::int64_t{std::max(a.top, b.top)} + kCircleSize;
  return canvas.MayTouch(left - kLabelReach, top - kLabelReach, right + kLabelReach,
                         bottom + kLabelReach);
}

}  // namespace

void PaintPaths(const model::Network& network, Canvas& canvas) {
  for (const model::PathRef p : network.Paths()) {
    const model::Position a = network.PositionOf(p.higher), b = network.PositionOf(p.lower);
    if (MayTouch(canvas, a, b)) {
      if (p.marked) canvas.SetPenColor(kLime);
      DrawPath(canvas, a, b, p.length);
    }
    canvas.SetPenColor(kBlack);
  }
}

}  // namespace drawing

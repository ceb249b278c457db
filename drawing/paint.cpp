#include "drawing/paint.h"

#include <algorithm>

#include "drawing/path_geometry.h"
#include "model/conversions.h"

namespace drawing {

void DrawPath(Canvas& canvas, model::Position first, model::Position second, std::int32_t length) {
  const PathPoints p = PathGeometry(first.left, first.top, second.left, second.top);
  canvas.MoveTo(p.x1, p.y1);
  canvas.LineTo(p.x2, p.y2);
  canvas.TextOut(p.lx, p.ly, model::IntToStr(length));
}

namespace {

// Far more than a label and its ink reach from its corner, either way: it
// holds at most eleven characters.
constexpr std::int64_t kLabelReach = 160;
// Further than the window's 2-pixel pen, at any scale, reaches out of the
// circles' box.
constexpr std::int64_t kPenReach = 8;

}  // namespace

// The label's corner lies between the rims: within a radius and a rounding
// of the middle between the centres, 7 pixels lower.
bool PathMayTouch(const Canvas& canvas, model::Position a, model::Position b) {
  const std::int64_t left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  const std::int64_t right = std::int64_t{std::max(a.left, b.left)} + kCircleSize;
  const std::int64_t bottom = std::int64_t{std::max(a.top, b.top)} + kCircleSize;
  if (canvas.MayTouch(left - kPenReach, top - kPenReach, right + kPenReach, bottom + kPenReach)) {
    return true;
  }
  const std::int64_t mx = (std::int64_t{a.left} + b.left) / 2 + kRadius;
  const std::int64_t my = (std::int64_t{a.top} + b.top) / 2 + kRadius + 7;
  const std::int64_t near = kRadius + 1;
  return canvas.MayTouch(mx - near - kLabelReach, my - near - kLabelReach, mx + near + kLabelReach,
                         my + near + kLabelReach);
}

void PaintPaths(const model::Network& network, Canvas& canvas) {
  for (const model::PathRef p : network.Paths()) {
    const model::Position a = network.PositionOf(p.higher), b = network.PositionOf(p.lower);
    if (PathMayTouch(canvas, a, b)) {
      if (p.marked) canvas.SetPenColor(kLime);
      DrawPath(canvas, a, b, p.length);
    }
    canvas.SetPenColor(kBlack);
  }
}

}  // namespace drawing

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

// Further than the window's 2-pixel pen, at any scale, reaches out of a
// circle.
constexpr std::int64_t kPenReach = 8;

}  // namespace

// The line runs between the rims, within a radius of the segment between the
// centres; the label's corner lies within a radius and a rounding of the
// middle between them, 7 pixels lower.
bool PathMayTouch(const Canvas& canvas, const Canvas::Reach& label, model::Position a,
                  model::Position b) {
  const std::int64_t ax = std::int64_t{a.left} + kRadius, ay = std::int64_t{a.top} + kRadius;
  const std::int64_t bx = std::int64_t{b.left} + kRadius, by = std::int64_t{b.top} + kRadius;
  if (canvas.MayTouchNear(ax, ay, bx, by, kRadius + kPenReach)) return true;
  const std::int64_t mx = (ax + bx) / 2, my = (ay + by) / 2 + 7;
  const std::int64_t near = kRadius + 1;
  return canvas.MayTouch(mx - near - label.back, my - near - label.back, mx + near + label.right,
                         my + near + label.down);
}

void PaintPaths(const model::Network& network, Canvas& canvas) {
  LabelReach label(canvas);
  for (const model::PathRef p : network.Paths()) {
    const model::Position a = network.PositionOf(p.higher), b = network.PositionOf(p.lower);
    if (PathMayTouch(canvas, label.Get(), a, b)) {
      if (p.marked) canvas.SetPenColor(kLime);
      DrawPath(canvas, a, b, p.length);
    }
    canvas.SetPenColor(kBlack);
  }
}

}  // namespace drawing

/*
 * Turns each path into a rim-to-rim line, then its label, with one PathCull per pass dropping what
 * cannot change the canvas.
 */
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

void PathCull::Draw(model::Position a, model::Position b, std::int32_t length) {
  const PathPoints p = PathGeometry(a.left, a.top, b.left, b.top);
  canvas_.MoveTo(p.x1, p.y1);
  canvas_.LineTo(p.x2, p.y2);
  // The corner is exact here, so a single point replaces the wider box MayTouch tried, and a drawn
  // line may still go without its label.
  if (LabelMayTouch(p.lx, p.ly, p.lx, p.ly, length)) {
    canvas_.TextOut(p.lx, p.ly, model::IntToStr(length));
  }
}

void PaintPaths(const model::Network& network, Canvas& canvas) {
  PathCull cull(canvas);
  for (const model::PathRef p : network.Paths()) {
    const model::Position a = network.PositionOf(p.higher), b = network.PositionOf(p.lower);
    // A pass starts on a black pen, and a skipped path leaves it so.
    if (!cull.MayTouch(a, b, p.length)) continue;
    if (p.marked) canvas.SetPenColor(kLime);
    cull.Draw(a, b, p.length);
    // Unmarked paths set no colour, so lime must not outlast its path.
    canvas.SetPenColor(kBlack);
  }
}

}  // namespace drawing

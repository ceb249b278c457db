#include "drawing/paint.h"

#include <climits>

#include "drawing/path_geometry.h"
#include "model/conversions.h"

namespace drawing {

void DrawPath(Canvas& canvas, model::Position first, model::Position second, std::int32_t length) {
  const PathPoints p = PathGeometry(first.left, first.top, second.left, second.top);
  canvas.MoveTo(p.x1, p.y1);
  canvas.LineTo(p.x2, p.y2);
  canvas.TextOut(p.lx, p.ly, model::IntToStr(length));
}

void DrawLabel(Canvas& canvas, model::Position first, model::Position second, std::int32_t length) {
  const PathPoints p = PathGeometry(first.left, first.top, second.left, second.top);
  canvas.TextOut(p.lx, p.ly, model::IntToStr(length));
}

void PathCull::Draw(model::Position a, model::Position b, std::int32_t length) {
  const PathPoints p = PathGeometry(a.left, a.top, b.left, b.top);
  canvas_.MoveTo(p.x1, p.y1);
  canvas_.LineTo(p.x2, p.y2);
  if (LabelMayTouch(p.lx, p.ly, length)) {
    canvas_.TextOut(p.lx, p.ly, model::IntToStr(length));
  }
}

void PathCull::SidesOf(const model::Network& network, Sides& sides) {
  // How far a path's ink reaches past its centres' box on each side: the
  // line by a radius and the pen at most, the label from its corner, which
  // lies between the centres and kLabelBelow below, with up to 11 characters.
  const Canvas::Reach& label = Label();
  const std::int64_t line = kRadius + kPenReach;
  const std::int64_t leftward = std::max(line, label.back);
  const std::int64_t rightward = std::max(line, label.right + LabelChars(INT32_MIN) * label.each);
  const std::int64_t upward = std::max(line, label.back - kLabelBelow);
  const std::int64_t downward = std::max(line, kLabelBelow + label.down);
  for (const model::Slot slot : network.Slots()) {
    const model::Position p = network.PositionOf(slot);
    const std::int64_t x = model::CentreOf(p.left), y = model::CentreOf(p.top);
    // The reach stays on the centre's side: the box may be unbounded.
    sides[slot] = static_cast<std::uint8_t>(
        (x + rightward < box_.left ? kLeftOf : 0) | (x - leftward > box_.right ? kRightOf : 0) |
        (y + downward < box_.top ? kAbove : 0) | (y - upward > box_.bottom ? kBelow : 0));
  }
}

void PaintPaths(const model::Network& network, Canvas& canvas) {
  PathCull cull(canvas);
  // A pass starts on a black pen, and a skipped path leaves it so.
  cull.ForEachPath(network, [&](const model::PathRef& p, model::Position a, model::Position b) {
    if (p.marked) canvas.SetPenColor(kLime);
    cull.Draw(a, b, p.length);
    canvas.SetPenColor(kBlack);
  });
}

}  // namespace drawing

#include "drawing/paint.h"

#include <climits>
#include <cmath>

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
  // How far a path's ink reaches from the segment between its centres: the
  // line by a radius and the pen at most, the label from its corner, which
  // lies within half a pixel of the centres' midpoint each way, then
  // kLabelBelow below, with up to 11 characters.
  const Canvas::Reach& label = Label();
  const double line = kRadius + kPenReach;
  const auto left = static_cast<double>(label.back);
  const auto right = static_cast<double>(label.right + LabelChars(INT32_MIN) * label.each);
  const auto up = static_cast<double>(label.back - kLabelBelow);
  const auto down = static_cast<double>(kLabelBelow + label.down);
  // Each half-plane as u . centre > beyond, u = (kUx[k], kUy[k]) round the
  // compass; exact in doubles for any centre, a pixel spare for the
  // roundings, and beyond reach when the box is unbounded.
  static constexpr std::array<int, 16> kUx{1, 2, 1, 1, 0, -1, -1, -2, -1, -2, -1, -1, 0, 1, 1, 2};
  static constexpr std::array<int, 16> kUy{0, 1, 1, 2, 1, 2, 1, 1, 0, -1, -1, -2, -1, -2, -1, -1};
  std::array<double, 16> beyond{};
  for (std::size_t k = 0; k < kUx.size(); ++k) {
    const double ux = kUx[k], uy = kUy[k];
    const double farthest =
        std::max(ux * static_cast<double>(box_.left), ux * static_cast<double>(box_.right)) +
        std::max(uy * static_cast<double>(box_.top), uy * static_cast<double>(box_.bottom));
    const double labelBack = std::max(-ux * right, ux * left) + std::max(-uy * down, uy * up) +
                             (std::abs(ux) + std::abs(uy)) / 2;
    beyond[k] = farthest + std::max(line * std::hypot(ux, uy), labelBack) + 1;
  }
  for (const model::Slot slot : network.Slots()) {
    const model::Position p = network.PositionOf(slot);
    const auto x = static_cast<double>(model::CentreOf(p.left));
    const auto y = static_cast<double>(model::CentreOf(p.top));
    std::uint16_t bits = 0;
    for (std::size_t k = 0; k < kUx.size(); ++k) {
      if (kUx[k] * x + kUy[k] * y > beyond[k]) bits |= 1U << k;
    }
    sides[slot] = bits;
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

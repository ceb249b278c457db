// Drawing one path, and the paint pass that redraws every stored path: tree
// paths in lime, the others in black.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "drawing/canvas.h"
#include "drawing/path_geometry.h"
#include "model/network.h"

namespace drawing {

// Rim-to-rim line between the circles at the two positions, then the length
// in decimal at the label anchor, with the canvas's current pen, font and brush.
void DrawPath(Canvas& canvas, model::Position first, model::Position second, std::int32_t length);
// Its label alone, where DrawPath puts it.
void DrawLabel(Canvas& canvas, model::Position first, model::Position second, std::int32_t length);

// Further than the window's 2-pixel pen, at any scale, reaches out of a
// circle.
inline constexpr std::int64_t kPenReach = 8;

// The characters of a length's label: its digits and a minus sign.
inline std::int64_t LabelChars(std::int32_t length) {
  // Compares, not divisions: a pass asks this of every path it culls.
  const std::int64_t v = length < 0 ? -std::int64_t{length} : length;
  std::int64_t n = length < 0 ? 2 : 1;
  for (std::int64_t power = 10; power <= 1'000'000'000; power *= 10) n += v >= power;
  return n;
}

// What a pass asks of the canvas to skip the paths it cannot touch: where
// drawing may land, once, and the canvas's LabelReach() once the pass meets
// its first path, as a surface readies its number glyphs to answer, which a
// start without paths never needs.
class PathCull {
 public:
  explicit PathCull(Canvas& canvas) : canvas_(canvas), box_(canvas.Reachable()) {}

  // Whether DrawPath for the circles at the two positions could change what
  // the canvas draws on: the line lies within kRimOffLine of the segment
  // between the centres, or within a radius of it when they lie closer
  // than that, and the label's corner is where PathGeometry puts it. The
  // boxes are tested against where drawing may land first: away from a
  // small repaint that answers for most paths.
  bool MayTouch(model::Position a, model::Position b, std::int32_t length) {
    const std::int64_t ax = model::CentreOf(a.left), ay = model::CentreOf(a.top);
    const std::int64_t bx = model::CentreOf(b.left), by = model::CentreOf(b.top);
    const bool apart =
        std::max(bx - ax, ax - bx) >= kRadius || std::max(by - ay, ay - by) >= kRadius;
    const std::int64_t near = apart ? kRimOffLine + kPenReach : kRadius + kPenReach;
    const std::int64_t left = std::min(ax, bx) - near, right = std::max(ax, bx) + near;
    const std::int64_t top = std::min(ay, by) - near, bottom = std::max(ay, by) + near;
    if (Meets(left, top, right, bottom) && canvas_.MayTouchNear(ax, ay, bx, by, near)) {
      return true;
    }
    const LabelCorner corner = LabelCornerOf(ax + bx, ay + by);
    return LabelMayTouch(corner.x, corner.y, length);
  }
  // DrawPath for a path that MayTouch, its label only where it may change
  // something: the line the canvas culls itself, but a label costs its text
  // before the canvas can ask.
  void Draw(model::Position a, model::Position b, std::int32_t length);

  // Whether the rim-to-rim line may land where drawing may, by its box: for
  // a path already placed, whose line the canvas then culls exactly.
  bool LineMayTouch(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) const {
    return Meets(std::min(x1, x2) - kPenReach, std::min(y1, y2) - kPenReach,
                 std::max(x1, x2) + kPenReach, std::max(y1, y2) + kPenReach);
  }
  // Whether the length's label with its corner there may change something.
  bool LabelMayTouch(std::int64_t x, std::int64_t y, std::int32_t length) {
    return LabelMayTouch(x, y, x, y, length);
  }

  // visit(path, a, b) for every path of the network that MayTouch, in the
  // order of Network::Paths(), with the positions of its two circles.
  template <class Visit>
  void ForEachPath(const model::Network& network, Visit&& visit) {
    ForEachPathOf(network, 2, static_cast<model::Slot>(network.VertexCount()), visit);
  }
  // The same for the paths whose higher slot lies from `fromHigher` to
  // `toHigher`.
  template <class Visit>
  void ForEachPathOf(const model::Network& network, model::Slot fromHigher, model::Slot toHigher,
                     Visit&& visit);

 private:
  // Which of sixteen half-planes past where drawing may land, one a bit, a
  // circle's centre lies in, by more than its path's line or label can reach
  // back: a path whose two circles share one lies there whole and is skipped
  // with one test, before its length is read. The four sides of the box and
  // the twelve slants between them leave a small repaint the paths that pass
  // near it.
  using Sides = std::array<std::uint16_t, model::kMaxSlots + 1>;
  void SidesOf(const model::Network& network, Sides& sides);

  const Canvas::Reach& Label() {
    if (!asked_) {
      label_ = canvas_.LabelReach();
      asked_ = true;
    }
    return label_;
  }
  bool Meets(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const {
    return right >= box_.left && left <= box_.right && bottom >= box_.top && top <= box_.bottom;
  }
  // The ink of the length's label with its corner anywhere in the box.
  bool LabelMayTouch(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     std::int32_t length) {
    const Canvas::Reach& label = Label();
    left -= label.back;
    top -= label.back;
    right += label.right + LabelChars(length) * label.each;
    bottom += label.down;
    return Meets(left, top, right, bottom) && canvas_.MayTouch(left, top, right, bottom);
  }

  Canvas& canvas_;
  Canvas::Box box_;
  bool asked_ = false;
  Canvas::Reach label_{};
};

template <class Visit>
void PathCull::ForEachPathOf(const model::Network& network, model::Slot fromHigher,
                             model::Slot toHigher, Visit&& visit) {
  // All clear until the first path: a network without one never asks the
  // canvas for its label reach.
  Sides sides{};
  bool sided = false;
  for (model::Slot higher = fromHigher; higher <= toHigher; ++higher) {
    const auto& lengths = network.Lengths(higher);
    for (model::Slot lower = 1; lower < higher; ++lower) {
      if ((sides[higher] & sides[lower]) != 0) continue;
      const std::int32_t length = lengths[lower];
      if (length <= 0) continue;
      if (!sided) {
        SidesOf(network, sides);
        sided = true;
        if ((sides[higher] & sides[lower]) != 0) continue;
      }
      const model::Position a = network.PositionOf(higher), b = network.PositionOf(lower);
      if (!MayTouch(a, b, length)) continue;
      visit(model::PathRef{higher, lower, length, network.TreeMark(higher, lower)}, a, b);
    }
  }
}

// Every path of slots 1..VertexCount once, from the lower triangle, higher
// slot first; leaves the pen black.
void PaintPaths(const model::Network& network, Canvas& canvas);

}  // namespace drawing

/*
 * Shares one pass's culling and placing of paths among threads, then lets each draw the result on
 * its own canvas. Start has to finish first: it cuts the triangle of slot pairs into pieces and
 * resets the counters. Each Paint then claims pieces through next_ and builds them, and once none
 * is left to claim it draws all of them in index order, waiting on built for those still under
 * way.
 */
#include "drawing/path_plan.h"

#include <algorithm>

#include "drawing/paint.h"
#include "model/conversions.h"

namespace drawing {

void PathPlan::Start(const model::Network& network, const TreeStage* stage, Canvas& canvas,
                     int pieces) {
  network_ = &network;
  stage_ = stage;
  canvas_ = &canvas;
  const std::int64_t count = network.VertexCount();
  // Here, where a failure reaches the caller: a canvas may make ready what
  // answers this on first asking, and building a piece must not fail.
  if (count >= 2) canvas.LabelReach();
  // At most one piece for each higher slot, 2 to count, and at least one even for an empty
  // network.
  const std::int64_t used =
      std::clamp<std::int64_t>(pieces, 1, std::max<std::int64_t>(1, count - 1));
  while (std::ssize(pieces_) < used) pieces_.push_back(std::make_unique<Piece>());
  used_ = static_cast<int>(used);
  // Even shares of the pairs: the slots up to h hold h (h - 1) / 2 of them.
  const std::int64_t pairs = count * (count - 1) / 2;
  std::int64_t higher = 1;
  for (std::int64_t k = 0; k < used; ++k) {
    Piece& piece = *pieces_[k];
    piece.fromHigher = static_cast<model::Slot>(higher + 1);
    // With 5 slots and 2 pieces there are 10 pairs: the first share ends at 5, so higher stops at
    // 4 (6 pairs) and the second piece gets slot 5 alone (4 pairs).
    const std::int64_t upTo = pairs * (k + 1) / used;
    while (higher < count && higher * (higher - 1) / 2 < upTo) ++higher;
    if (k == used - 1) higher = std::max<std::int64_t>(higher, count);
    piece.toHigher = static_cast<model::Slot>(higher);
    const std::int64_t from = piece.fromHigher;
    piece.paths.clear();
    piece.paths.reserve(static_cast<size_t>(
        std::max<std::int64_t>(0, higher * (higher - 1) / 2 - (from - 1) * (from - 2) / 2)));
    piece.built.store(0, std::memory_order_relaxed);
  }
  next_.store(0, std::memory_order_relaxed);
}

void PathPlan::Build(Piece& piece) noexcept {
  PathCull cull(*canvas_);
  cull.ForEachPathOf(*network_, piece.fromHigher, piece.toHigher,
                     [&](const model::PathRef& p, model::Position a, model::Position b) {
                       const Color pen = stage_ != nullptr ? stage_->PathColor(p.higher, p.lower)
                                         : p.marked        ? kLime
                                                           : kBlack;
                       const PathPoints q = PathGeometry(a.left, a.top, b.left, b.top);
                       piece.paths.push_back({q.x1, q.y1, q.x2, q.y2, p.length, pen});
                     });
  // Pairs with the acquire load in Paint: a thread that sees 1 also sees the finished paths.
  piece.built.store(1, std::memory_order_release);
  piece.built.notify_all();
}

void PathPlan::Paint(Canvas& canvas) {
  // fetch_add hands each index to one thread only, so no piece is built twice.
  for (int k; (k = next_.fetch_add(1, std::memory_order_relaxed)) < used_;) Build(*pieces_[k]);
  PathCull cull(canvas);
  const Planned* last = nullptr;
  for (int k = 0; k < used_; ++k) {
    Piece& piece = *pieces_[k];
    while (piece.built.load(std::memory_order_acquire) == 0) {
      piece.built.wait(0, std::memory_order_acquire);
    }
    for (const Planned& q : piece.paths) {
      // Kept even when the line is culled, since the closing MoveTo must not depend on this
      // canvas's band.
      last = &q;
      if (cull.LineMayTouch(q.x1, q.y1, q.x2, q.y2)) {
        canvas.SetPenColor(q.pen);
        canvas.MoveTo(q.x1, q.y1);
        canvas.LineTo(q.x2, q.y2);
      }
      const LabelCorner label = LabelCornerOf(q.x1 + q.x2, q.y1 + q.y2);
      if (cull.LabelMayTouch(label.x, label.y, q.length)) {
        canvas.TextOut(label.x, label.y, model::IntToStr(q.length));
      }
    }
  }
  canvas.SetPenColor(kBlack);
  // Where the last path of the whole pass left the pen.
  if (last != nullptr) canvas.MoveTo(last->x2, last->y2);
}

}  // namespace drawing

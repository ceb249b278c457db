/*
 * Turns a moment of a spanning tree's growth into two tables, a part for each pair of slots and a
 * fill for each circle, and paints paths by them. The constructors fill the tables once; after
 * that PathColor only looks up, so painting never replays the steps.
 */
#include "drawing/step_paint.h"

#include "drawing/paint.h"

namespace drawing {

// Pieces count from 1: piece 1 takes entry 0, and piece 9 wraps round to entry 0 again.
Color PieceColor(model::Slot piece) {
  return kPieceColors[static_cast<size_t>(piece - 1) % kPieceColors.size()];
}

TreeStage::TreeStage(const std::vector<model::TreeStep>& steps, int taken) {
  fills_.fill(kSkyBlue);
  fills_[1] = kTreeVertex;
  for (int k = 0; k < taken; ++k) {
    Set(steps[k].pick, Part::Taken);
    fills_[steps[k].pick.to] = kTreeVertex;
  }
  if (taken < static_cast<int>(steps.size())) {
    for (const model::TreeLink& c : steps[taken].candidates) Set(c, Part::Candidate);
    // Set after the candidates, so that the pick keeps its own colour if it is also one of them.
    Set(steps[taken].pick, Part::NextPick);
  }
}

TreeStage::TreeStage(const model::Network& network, const std::vector<model::KruskalStep>& steps,
                     int examined) {
  fills_.fill(kSkyBlue);
  for (int k = 0; k < examined; ++k) {
    Set(steps[k].path, steps[k].taken ? Part::Taken : Part::PassedOver);
  }
  if (examined < static_cast<int>(steps.size())) Set(steps[examined].path, Part::NextPick);
  const std::vector<model::Slot> pieces = model::KruskalPieces(network, steps, examined);
  // The pieces are indexed from 0 and the fills by slot, hence s + 1.
  for (size_t s = 0; s < pieces.size(); ++s) fills_[s + 1] = PieceColor(pieces[s]);
}

// Stored both ways round, so PathColor gives the same answer whichever slot comes first.
void TreeStage::Set(const model::TreeLink& link, Part part) {
  parts_[link.from][link.to] = part;
  parts_[link.to][link.from] = part;
}

Color TreeStage::PathColor(model::Slot a, model::Slot b) const {
  switch (parts_[a][b]) {
    case Part::Taken:
      return kLime;
    case Part::Candidate:
      return kCandidate;
    case Part::NextPick:
      return kNextPick;
    case Part::PassedOver:
      return kPassedOver;
    case Part::Other:
      break;
  }
  return kBlack;
}

void PaintStep(const model::Network& network, const TreeStage& stage, Canvas& canvas) {
  PathCull cull(canvas);
  cull.ForEachPath(network, [&](const model::PathRef& p, model::Position a, model::Position b) {
    canvas.SetPenColor(stage.PathColor(p.higher, p.lower));
    cull.Draw(a, b, p.length);
  });
  canvas.SetPenColor(kBlack);
}

void PaintShown(const model::Network& network, const TreeStage* stage, Canvas& canvas) {
  if (stage != nullptr) {
    PaintStep(network, *stage, canvas);
  } else {
    PaintPaths(network, canvas);
  }
}

}  // namespace drawing

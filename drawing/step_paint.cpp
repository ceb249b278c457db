/*
 * Sorts paths into parts for one moment of the tree's growth, then paints each in its part's
 * colour, or runs the plain pass when no stage is given.
 */
#include "drawing/step_paint.h"

#include "drawing/paint.h"

namespace drawing {

TreeStage::TreeStage(const std::vector<model::TreeStep>& steps, int taken) {
  inTree_[1] = true;
  for (int k = 0; k < taken; ++k) {
    Set(steps[k].pick, Part::Taken);
    inTree_[steps[k].pick.to] = true;
  }
  // With taken = 2, steps[0] and steps[1] are Taken and steps[2] is pending; at steps.size()
  // nothing is.
  if (taken < static_cast<int>(steps.size())) {
    for (const model::TreeLink& c : steps[taken].candidates) Set(c, Part::Candidate);
    // Set last, so a pick also listed as a candidate ends as NextPick.
    Set(steps[taken].pick, Part::NextPick);
  }
}

void TreeStage::Set(const model::TreeLink& link, Part part) {
  // Stored both ways round, so PathColor accepts the slots in either order.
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
    case Part::Other:
      break;
  }
  return kBlack;
}

Color TreeStage::CircleFill(model::Slot slot) const {
  return inTree_[slot] ? kTreeVertex : kSkyBlue;
}

void PaintStep(const model::Network& network, const TreeStage& stage, Canvas& canvas) {
  PathCull cull(canvas);
  for (const model::PathRef p : network.Paths()) {
    const model::Position a = network.PositionOf(p.higher), b = network.PositionOf(p.lower);
    if (!cull.MayTouch(a, b, p.length)) continue;
    // Every drawn path sets its own colour, so one reset after the loop is enough.
    canvas.SetPenColor(stage.PathColor(p.higher, p.lower));
    cull.Draw(a, b, p.length);
  }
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

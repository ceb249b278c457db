// One moment of the spanning tree's growth as the drawing area shows it: the
// tree after some of the builder's picks, the paths the next step compares
// and the one it takes. The step's paint pass draws every path as the plain
// one does, in the same order, each in the colour of its part in the step.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "drawing/canvas.h"
#include "model/network.h"
#include "model/spanning_tree.h"

namespace drawing {

// From the Okabe–Ito palette, made to stay apart for the common kinds of
// colour blindness. Vermillion and bluish green differ from black, lime,
// label blue, the window's grey and white, sky-blue and aqua, and from each
// other, by at least 18 CIEDE2000 units under normal, protan, deutan and
// tritan vision alike (full-strength Machado simulation), where the
// palette's orange and yellow come within 9 and 3 units of lime for a deutan
// or protan viewer. The pick is vermillion, the warmest and furthest from lime,
// so it stands out among the candidates. Yellow fills the tree's circles: at
// least 34 units from sky-blue and from aqua under all four visions, where
// lime comes to 16 from sky-blue for a tritan viewer.
inline constexpr Color kCandidate{0, 158, 115};    // bluish green
inline constexpr Color kNextPick{213, 94, 0};      // vermillion
inline constexpr Color kTreeVertex{240, 228, 66};  // yellow

// Kruskal's steps: the circles of each piece of the forest in a colour of
// their own, eight taken from the Okabe–Ito palette and Paul Tol's light
// scheme as the set whose least difference, pair by pair and against the
// black outline, is greatest under the four visions below; past eight pieces
// the colours come round again. Paths passed over are grey: spent, and apart
// from black, lime and the pick.
inline constexpr std::array<Color, 8> kPieceColors = {{{0, 114, 178},
                                                       {238, 221, 136},
                                                       {204, 121, 167},
                                                       {0, 158, 115},
                                                       {255, 170, 187},
                                                       {170, 170, 0},
                                                       {153, 221, 255},
                                                       {255, 255, 255}}};
inline constexpr Color kPassedOver{150, 150, 150};

// The colour of the piece whose smallest slot is `piece`: the pieces of a
// forest, numbered by it, keep their colours as they grow.
Color PieceColor(model::Slot piece);

class TreeStage {
 public:
  // After the first `taken` picks of the steps, 0 to steps.size().
  TreeStage(const std::vector<model::TreeStep>& steps, int taken);
  // After the first `examined` of Kruskal's steps, 0 to steps.size(), of the
  // network the steps are of.
  TreeStage(const model::Network& network, const std::vector<model::KruskalStep>& steps,
            int examined);

  // Lime for a path taken, the candidate and pick colours for the next
  // step's, grey for one passed over, black for any other.
  Color PathColor(model::Slot a, model::Slot b) const;
  // Prim's: the tree colour for a vertex in the tree so far, sky-blue
  // otherwise; Kruskal's: the colour of the vertex's piece.
  Color CircleFill(model::Slot slot) const { return fills_[slot]; }
  // Prim's: whether the vertex is in the tree so far.
  bool InTree(model::Slot slot) const { return fills_[slot] == kTreeVertex; }

 private:
  enum class Part : std::uint8_t { Other, Taken, Candidate, NextPick, PassedOver };
  void Set(const model::TreeLink& link, Part part);

  std::array<std::array<Part, model::kMaxSlots + 1>, model::kMaxSlots + 1> parts_{};
  std::array<Color, model::kMaxSlots + 1> fills_{};
};

// Every path once, in the plain pass's order, each in its colour at the
// stage; leaves the pen black.
void PaintStep(const model::Network& network, const TreeStage& stage, Canvas& canvas);

// What the window shows: the step, while the tree report shows one, or the
// network with its marks.
void PaintShown(const model::Network& network, const TreeStage* stage, Canvas& canvas);

}  // namespace drawing

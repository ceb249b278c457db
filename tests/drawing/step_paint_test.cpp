#include "drawing/step_paint.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/paint.h"
#include "drawing/path_plan.h"
#include "model/spanning_tree.h"
#include "tests/model/networks.h"

namespace drawing {
namespace {

// Writes down each line and label with the pen colour it was drawn in, by
// the colour's part in a step: B(lack), L(ime), C(andidate), P(ick).
class ColourCanvas : public Canvas {
 public:
  std::vector<std::string> drawn;
  Color pen = kBlack;

  void MoveTo(std::int64_t x, std::int64_t y) override { at_ = Point(x, y); }
  void LineTo(std::int64_t x, std::int64_t y) override {
    drawn.push_back(Name(pen) + " " + at_ + "-" + Point(x, y));
    at_ = Point(x, y);
  }
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    drawn.push_back("text " + Point(x, y) + " " + text);
  }
  void SetPenColor(Color c) override { pen = c; }
  const std::string& At() const { return at_; }

  static std::string Name(Color c) {
    if (c == kBlack) return "B";
    if (c == kLime) return "L";
    if (c == kCandidate) return "C";
    if (c == kNextPick) return "P";
    return "?";
  }

 private:
  static std::string Point(std::int64_t x, std::int64_t y) {
    std::ostringstream s;
    s << x << "," << y;
    return s.str();
  }
  std::string at_;
};

// 1-2 1, 1-4 4, 2-3 4, 3-4 6: the picks 1-2, 1-4, 2-3; at the second step
// 1-4 and 2-3 tie and the lower tree-side slot takes it.
model::Network TieAcrossTheTree() {
  return model::testing::Built({{50, 50}, {250, 50}, {250, 250}, {50, 250}},
                               {{1, 2, 1}, {1, 4, 4}, {2, 3, 4}, {3, 4, 6}});
}

// The colour of each path in the paint order (2-1, 3-2, 4-1, 4-3).
std::string Colours(const ColourCanvas& canvas) {
  std::string colours;
  for (const std::string& d : canvas.drawn) {
    // Label entries begin with "text" and carry no colour; the others begin with the letter from
    // Name.
    if (d.rfind("text", 0) != 0) colours += d.substr(0, 1);
  }
  return colours;
}

TEST(PaintStep, ColoursEachPathByItsPartInTheStep) {
  const model::Network net = TieAcrossTheTree();
  const std::vector<model::TreeStep> steps = model::TreeSteps(net);
  ASSERT_EQ(steps.size(), 3u);
  struct Row {
    std::string colours;
    std::vector<int> tree;
  };
  // Row k is the stage after k picks. With one taken, the tree holds 1 and 2, and paths 1-4 and
  // 2-3 both leave it at length 4. The pick is 1-4, as slot 1 is lower than 2, so the row reads
  // LCPB. Path 3-4 becomes a candidate once 4 is in, and is black again at the end because both
  // its vertices are then in the tree.
  const Row rows[] = {
      {"PBCB", {1}},
      {"LCPB", {1, 2}},
      {"LPLC", {1, 2, 4}},
      {"LLLB", {1, 2, 3, 4}},
  };
  for (int taken = 0; taken <= 3; ++taken) {
    SCOPED_TRACE(taken);
    const TreeStage stage(steps, taken);
    ColourCanvas canvas;
    PaintStep(net, stage, canvas);
    EXPECT_EQ(Colours(canvas), rows[taken].colours);
    EXPECT_EQ(canvas.pen, kBlack) << "the pass leaves the pen black";
    for (const model::Slot s : net.Slots()) {
      const bool in =
          std::find(rows[taken].tree.begin(), rows[taken].tree.end(), s) != rows[taken].tree.end();
      EXPECT_EQ(stage.InTree(s), in) << +s;
      EXPECT_EQ(stage.CircleFill(s), in ? kTreeVertex : kSkyBlue) << +s;
    }
  }
}

TEST(PaintStep, TheLastStageDrawsWhatThePlainPassDrawsForTheBuiltTree) {
  model::Network net = TieAcrossTheTree();
  net.SetLength(3, 1, 9);
  const std::vector<model::TreeStep> steps = model::TreeSteps(net);
  ASSERT_TRUE(model::BuildSpanningTree(net));
  ColourCanvas plain, stepped;
  PaintPaths(net, plain);
  PaintStep(net, TreeStage(steps, static_cast<int>(steps.size())), stepped);
  EXPECT_EQ(stepped.drawn, plain.drawn);
  // Two passes that both showed no tree would also agree, so a lime line is required.
  EXPECT_NE(Colours(plain).find('L'), std::string::npos);
}

class NowhereCanvas : public ColourCanvas {
 public:
  Box Reachable() const override { return {-1000, -1000, -999, -999}; }
  bool MayTouch(std::int64_t, std::int64_t, std::int64_t, std::int64_t) const override {
    return false;
  }
};

// A plan built in any number of pieces draws, on each canvas it is painted
// on, what the pass draws: the same lines in the same colours and the same
// labels, in order, with a step shown or not.
TEST(PathPlan, DrawsWhatThePassDraws) {
  const model::Network tie = TieAcrossTheTree();
  const std::vector<model::TreeStep> steps = model::TreeSteps(tie);
  const TreeStage stage(steps, 1);
  const model::Network complete = model::testing::CompleteNetwork(11, true);
  const model::Network one = model::testing::Built({{10, 10}}, {}), none;
  struct Case {
    const char* what;
    const model::Network& network;
    const TreeStage* stage;
  } const cases[] = {
      {"the tie", tie, nullptr},
      {"the tie at a step", tie, &stage},
      {"the complete network with its tree", complete, nullptr},
      {"one vertex", one, nullptr},
      {"none", none, nullptr},
  };
  for (const Case& c : cases) {
    ColourCanvas pass;
    PaintShown(c.network, c.stage, pass);
    for (const int pieces : {1, 3, 500}) {
      ColourCanvas whole;
      PathPlan plan;
      plan.Start(c.network, c.stage, whole, pieces);
      for (int band = 0; band < 2; ++band) {
        ColourCanvas drawn;
        drawn.pen = kLime;
        plan.Paint(drawn);
        EXPECT_EQ(drawn.drawn, pass.drawn) << c.what << ", " << pieces << " pieces, band " << band;
        EXPECT_EQ(drawn.pen, kBlack) << c.what;
        EXPECT_EQ(drawn.At(), pass.At()) << c.what;
      }
      // A band where nothing lands draws nothing, and leaves the pen where
      // the pass does.
      NowhereCanvas nowhere;
      plan.Paint(nowhere);
      EXPECT_TRUE(nowhere.drawn.empty()) << c.what;
      EXPECT_EQ(nowhere.At(), pass.At()) << c.what;
    }
  }
}

}  // namespace
}  // namespace drawing

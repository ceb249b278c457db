/*
 * Checks the plain drawing pass call by call. The painting tests run PaintPaths or DrawPath on a
 * RecordingCanvas and compare its strings with the exact sequence they expect, so a missing, extra
 * or reordered call fails, pen changes included. The palette and LabelChars tests compare values
 * without a canvas.
 */
#include "drawing/paint.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "drawing/path_geometry.h"
#include "drawing/step_paint.h"
#include "tests/drawing/recording_canvas.h"
#include "tests/model/networks.h"

namespace drawing {
namespace {

using model::testing::Built;
using model::testing::Numbered;
using testing::RecordingCanvas;
using Calls = std::vector<std::string>;

// The points come from PathGeometry itself, so tests built on this check order, direction and
// colour, not the geometry.
Calls Path(model::Position from, model::Position to, const std::string& label) {
  const PathPoints p = PathGeometry(from.left, from.top, to.left, to.top);
  return Calls{"MoveTo " + std::to_string(p.x1) + "," + std::to_string(p.y1),
               "LineTo " + std::to_string(p.x2) + "," + std::to_string(p.y2),
               "TextOut " + std::to_string(p.lx) + "," + std::to_string(p.ly) + " " + label};
}

void Append(Calls& calls, const Calls& more) {
  calls.insert(calls.end(), more.begin(), more.end());
}

// The window tests compare pixels with these constants, so their values are
// held here: the classic library's clBlack, clLime, clBlue, clSkyBlue and
// clAqua, and the tree's steps in the Okabe-Ito bluish green, vermillion and
// yellow.
TEST(Palette, HoldsTheClassicAndTheStepColours) {
  const std::pair<Color, Color> cases[] = {
      {kBlack, {0, 0, 0}},         {kLime, {0, 255, 0}},          {kBlue, {0, 0, 255}},
      {kSkyBlue, {166, 202, 240}}, {kAqua, {0, 255, 255}},        {kCandidate, {0, 158, 115}},
      {kNextPick, {213, 94, 0}},   {kTreeVertex, {240, 228, 66}},
  };
  for (const auto& [colour, want] : cases) {
    EXPECT_TRUE(colour == want) << +colour.r << "," << +colour.g << "," << +colour.b;
  }
}

TEST(PaintPaths, DrawsNothingBelowTwoVertices) {
  for (int n : {0, 1}) {
    model::Network net;
    for (int i = 0; i < n; ++i) net.AddVertex({10, 10});
    net.SetLength(1, 1, 5);
    RecordingCanvas canvas;
    PaintPaths(net, canvas);
    EXPECT_TRUE(canvas.calls.empty()) << n << " vertices";
  }
}

TEST(PaintPaths, OrderColoursAndLabels) {
  const model::Position a{100, 100}, b{200, 150}, c{100, 300};
  const model::Network net =
      Built({a, b, c}, {{1, 2, 7}, {3, 1, 2147483647}, {3, 2, 12}}, {{3, 1}});

  RecordingCanvas canvas;
  PaintPaths(net, canvas);

  Calls expected;
  // Paths run from the higher slot to the lower, in the order 2-1, 3-1, 3-2. Only the marked 3-1
  // switches to lime, but black is set again after every path.
  Append(expected, Path(b, a, "7"));
  expected.push_back("Pen black");
  expected.push_back("Pen lime");
  Append(expected, Path(c, a, "2147483647"));
  expected.push_back("Pen black");
  Append(expected, Path(c, b, "12"));
  expected.push_back("Pen black");
  EXPECT_EQ(canvas.calls, expected);
}

TEST(PaintPaths, DrawsOnlyPositiveLengthsAndMarksOnNoPathShowNothing) {
  model::Network net = Numbered(4, {50, 40});
  net.SetLength(2, 1, 0);
  net.SetLength(3, 1, -5);
  net.SetLength(2, 4, 3);
  net.MarkPath(1, 3);  // a mark where no path is draws nothing
  net.MarkPath(1, 2);
  RecordingCanvas canvas;
  PaintPaths(net, canvas);
  // Set as 2-4 but drawn from 4 to 2. The marks on lengths 0 and -5 must not even switch the pen.
  Calls expected = Path(net.PositionOf(4), net.PositionOf(2), "3");
  expected.push_back("Pen black");
  EXPECT_EQ(canvas.calls, expected);
}

TEST(PaintPaths, FollowsTheVerticesAfterADeletion) {
  model::Network net = Numbered(4, {100, 30});
  net.SetLength(4, 3, 6);
  net.SetLength(2, 1, 9);
  net.DeleteVertex(1);  // vertex 4 moves to slot 1
  RecordingCanvas canvas;
  PaintPaths(net, canvas);
  // The old path 4-3 now joins slots 3 and 1, so it starts at vertex 3 and ends at the moved one;
  // 2-1 went with vertex 1.
  Calls expected = Path({200, 60}, {300, 90}, "6");
  expected.push_back("Pen black");
  EXPECT_EQ(canvas.calls, expected);
}

TEST(DrawPath, WritesPlainDecimalAtAnchor) {
  RecordingCanvas canvas;
  DrawPath(canvas, {0, 0}, {101, 0}, 7);
  // The centres are (15,15) and (116,15), so a radius of 15 puts the ends at x 30 and 101. The
  // label's x is 65.5, rounded to the even 66.
  EXPECT_EQ(canvas.calls, (Calls{"MoveTo 30,15", "LineTo 101,15", "TextOut 66,22 7"}));
}

// The culling of a pass reserves room for exactly the characters a label has.
TEST(LabelChars, CountsTheDecimalTextOfEveryLength) {
  // Covers both sides of digit boundaries, such as 9 and 10, and the sign: the minimum takes 11
  // characters and has no 32-bit negation.
  for (const std::int32_t length : {0, 1, 9, 10, 99, 100, 99999, 999999999, 1000000000,
                                    std::numeric_limits<std::int32_t>::max(), -1, -9, -10,
                                    std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(LabelChars(length), static_cast<std::int64_t>(std::to_string(length).size()))
        << length;
  }
}

}  // namespace
}  // namespace drawing

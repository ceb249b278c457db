#include "drawing/paint.h"

#include <gtest/gtest.h>

#include "drawing/path_geometry.h"
#include "tests/drawing/recording_canvas.h"
#include "tests/model/fake_circle.h"

namespace drawing {
namespace {

using model::testing::FakeNetwork;
using testing::RecordingCanvas;
using Calls = std::vector<std::string>;

TEST(Form1Paint, DrawsNothingBelowTwoVertices) {
  for (int n : {0, 1}) {
    FakeNetwork net;
    net.AddVertices(n);
    net.store.Lengths[1][1] = 5;
    RecordingCanvas canvas;
    Form1Paint(net.store, canvas);
    EXPECT_TRUE(canvas.calls.empty()) << n << " vertices";
  }
}

TEST(Form1Paint, OrderColoursAndLabels) {
  FakeNetwork net;
  net.store.AddVertex(net.NewCircle(100, 100));
  net.store.AddVertex(net.NewCircle(200, 150));
  net.store.AddVertex(net.NewCircle(100, 300));
  net.SetPath(1, 2, 7);
  net.SetPath(3, 1, 2147483647);
  net.SetPath(3, 2, 12);
  net.store.TreeMarks[3][1] = net.store.TreeMarks[1][3] = 1;

  RecordingCanvas canvas;
  Form1Paint(net.store, canvas);

  const PathPoints p21 = PathGeometry(200, 150, 100, 100);
  const PathPoints p31 = PathGeometry(100, 300, 100, 100);
  const PathPoints p32 = PathGeometry(100, 300, 200, 150);
  auto path = [](const PathPoints& p, const std::string& label) {
    return Calls{"MoveTo " + std::to_string(p.x1) + "," + std::to_string(p.y1),
                 "LineTo " + std::to_string(p.x2) + "," + std::to_string(p.y2),
                 "TextOut " + std::to_string(p.lx) + "," + std::to_string(p.ly) + " " + label};
  };
  Calls expected;
  auto append = [&](const Calls& c) { expected.insert(expected.end(), c.begin(), c.end()); };
  append(path(p21, "7"));
  expected.push_back("Pen black");
  expected.push_back("Pen lime");
  append(path(p31, "2147483647"));
  expected.push_back("Pen black");
  append(path(p32, "12"));
  expected.push_back("Pen black");
  EXPECT_EQ(canvas.calls, expected);
}

TEST(Form1Paint, OnlyPositiveLowerTriangleCountsAndUpperMarksAreIgnored) {
  FakeNetwork net;
  net.AddVertices(4);
  net.SetPath(2, 1, 0);
  net.SetPath(3, 1, -5);
  net.store.Lengths[1][4] = 9;    // upper triangle only
  net.store.Lengths[4][2] = 3;    // lower triangle only
  net.store.TreeMarks[2][4] = 1;  // upper-triangle mark does not colour 4-2
  RecordingCanvas canvas;
  Form1Paint(net.store, canvas);
  ASSERT_EQ(canvas.calls.size(), 4u);
  EXPECT_EQ(canvas.calls[0].rfind("MoveTo", 0), 0u);
  EXPECT_EQ(canvas.calls[2].substr(canvas.calls[2].size() - 2), " 3");
  EXPECT_EQ(canvas.calls[3], "Pen black");
}

TEST(DrawPath, WritesPlainDecimalAtAnchor) {
  FakeNetwork net;
  auto* a = net.NewCircle(0, 0);
  auto* b = net.NewCircle(101, 0);
  RecordingCanvas canvas;
  DrawPath(canvas, *a, *b, 7);
  EXPECT_EQ(canvas.calls, (Calls{"MoveTo 30,15", "LineTo 101,15", "TextOut 66,22 7"}));
}

}  // namespace
}  // namespace drawing

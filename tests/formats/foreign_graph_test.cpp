/*
 * Checks how a graph given as raw text becomes a `model::Network`, together with the number parser
 * and the circle layout it relies on. The tests hand nodes and edges with string coordinates,
 * lengths and marks to `AddNode` and `AddEdge`, then call `ToNetwork`. Positions, repeated ids and
 * the two count limits are refused on adding, while an edge's ends, length and tree mark are
 * judged only in `ToNetwork`, so the tests wrap different calls in `Refusal`. Slots count from 1
 * in the order the nodes were added.
 */
#include "formats/foreign_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "formats/graph_layout.h"
#include "model/client_area.h"
#include "tests/model/network_print.h"

namespace formats {
namespace {

using Kind = model::Error::Kind;

// One coordinate alone still makes an entry in `centres`, with the other left empty; that is how a
// test builds a half-given position. With neither, `centres` stays empty and the node counts as
// unplaced.
ForeignGraph::Node NodeAt(std::string id, std::optional<std::string> x = {},
                          std::optional<std::string> y = {}) {
  ForeignGraph::Node node{std::move(id), 0, {}};
  if (x || y) node.centres.push_back({std::move(x), std::move(y)});
  return node;
}

ForeignGraph::Edge EdgeOf(std::string source, std::string target, std::optional<std::string> length,
                          std::optional<std::string> tree = std::nullopt) {
  // `id`, `line` and `directed` keep their defaults; tests that need them set them afterwards.
  ForeignGraph::Edge edge;
  edge.source = std::move(source);
  edge.target = std::move(target);
  edge.length = std::move(length);
  edge.tree = std::move(tree);
  return edge;
}

// The kind of error `f` throws, or nullopt when it throws none.
template <typename F>
std::optional<model::Error> Refusal(F f) {
  try {
    f();
  } catch (const model::Error& e) {
    // Returned by value, because the caught object ends with the handler. An exception of another
    // type passes through and fails the test.
    return e;
  }
  return std::nullopt;
}

// Blanks around a number are accepted, blanks inside it are not. The comparison is exact, and
// 2147483662 shows that the result may exceed the 32-bit range: it is the centre that belongs to
// the largest corner, 2147483647 + 15.
TEST(ParseReal, ReadsTheNumbersOfGmlAndXml) {
  const std::pair<const char*, double> cases[] = {
      {"1", 1},    {" 2.5 ", 2.5}, {"+3", 3},       {"-0.5", -0.5}, {"1e3", 1000},
      {".5", 0.5}, {"5.", 5},      {"1.5E+2", 150}, {"\n-7\t", -7}, {"2147483662", 2147483662.0}};
  for (auto [text, value] : cases) EXPECT_EQ(ParseReal(text), value) << text;
  // "1e400" is well formed but too large for a double, so it is refused like the malformed texts.
  for (const char* text : {"", " ", "abc", "inf", "-INF", "nan", "1e400", "0x10", "1,5", "1 2",
                           "++1", "1e", "--1", "5px"}) {
    EXPECT_EQ(ParseReal(text), std::nullopt) << text;
  }
}

// The value decides, not the spelling: "7.0" and "7e0" are both 7, while "1.5" is refused. The
// range runs from 1 to 2147483647; zero is out because a length of 0 means no path.
TEST(ForeignGraph, TakesLengthsThatAreWholeNumbersInRange) {
  const std::pair<const char*, std::int32_t> accepted[] = {
      {"1", 1},       {"2147483647", 2147483647},   {"+5", 5}, {"7.0", 7}, {"7e0", 7}, {" 8 ", 8},
      {"000012", 12}, {"2.147483647e9", 2147483647}};
  for (auto [text, length] : accepted) {
    ForeignGraph graph;
    graph.AddNode(NodeAt("a"));
    graph.AddNode(NodeAt("b"));
    graph.AddEdge(EdgeOf("a", "b", text));
    EXPECT_EQ(graph.ToNetwork().Length(1, 2), length) << text;
  }
  for (const char* text : {"0", "-1", "-0", "2147483648", "1.5", "", "x", "1e10", "nan", "7 8",
                           "99999999999999999999999"}) {
    ForeignGraph graph;
    graph.AddNode(NodeAt("a"));
    graph.AddNode(NodeAt("b"));
    // Outside `Refusal` on purpose: the edge is taken as it is, and its length is read only by
    // `ToNetwork`.
    graph.AddEdge(EdgeOf("a", "b", text));
    const std::optional<model::Error> e = Refusal([&] { graph.ToNetwork(); });
    ASSERT_TRUE(e) << text;
    EXPECT_EQ(e->kind(), Kind::BadLength) << text;
    EXPECT_EQ(e->text(), text);
  }
}

// The corner is the rounded centre minus 15. So 115.5 goes to 116 and gives 101, while 114.5 goes
// to 114 and gives 99; 1.5 and 2.5 both go to 2 and give -13. The value just below one half must
// round to 0, which adding 0.5 and taking the floor would get wrong, since that sum rounds up to
// 1.
TEST(ForeignGraph, PlacesTheCornerAtTheCentreRoundedHalfToEven) {
  const std::pair<const char*, std::int32_t> cases[] = {{"115", 100},
                                                        {"115.5", 101},
                                                        {"114.5", 99},
                                                        {"-0.5", -15},
                                                        {"0.49999999999999994", -15},
                                                        {"2147483662", 2147483647},
                                                        {"-2147483633", INT32_MIN},
                                                        {"1.5", -13},
                                                        {"2.5", -13}};
  for (auto [text, corner] : cases) {
    ForeignGraph graph;
    graph.AddNode(NodeAt("a", text, text));
    EXPECT_EQ(graph.ToNetwork().PositionOf(1), (model::Position{corner, corner})) << text;
  }
  // Just past each end of the range. -2147483633.5 rounds to the even -2147483634, and 15 less no
  // longer fits in 32 bits, although -2147483633 does.
  for (const char* text : {"2147483663", "-2147483634", "-2147483633.5", "1e300", "top"}) {
    ForeignGraph graph;
    // The x of "0" is valid, so the quoted text must come from y.
    const std::optional<model::Error> e = Refusal([&] { graph.AddNode(NodeAt("a", "0", text)); });
    ASSERT_TRUE(e) << text;
    EXPECT_EQ(e->kind(), Kind::BadPosition);
    EXPECT_EQ(e->text(), text);
    EXPECT_EQ(e->place().what, model::Place::What::Node);
    EXPECT_EQ(e->place().id, "a");
  }
}

TEST(ForeignGraph, PositionsFromTwoPlacesMustLandOnOnePixel) {
  ForeignGraph graph;
  ForeignGraph::Node agreeing = NodeAt("a", "100.2", "50");
  agreeing.centres.push_back({"99.6", "50.4"});
  graph.AddNode(agreeing);
  EXPECT_EQ(graph.ToNetwork().PositionOf(1), (model::Position{85, 35}));

  ForeignGraph::Node apart = NodeAt("b", "100", "50");
  apart.centres.push_back({"101", "50"});
  const std::optional<model::Error> e = Refusal([&] { graph.AddNode(apart); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), Kind::ConflictingPositions);
  EXPECT_EQ(e->place().id, "b");
  // A refused node leaves the graph as it was.
  EXPECT_EQ(graph.NodeCount(), 1);

  const std::optional<model::Error> half =
      Refusal([&] { graph.AddNode(NodeAt("c", std::nullopt, "5")); });
  ASSERT_TRUE(half);
  EXPECT_EQ(half->kind(), Kind::MissingCoordinate);
  // For a missing coordinate the text names the axis, as there is no value to quote.
  EXPECT_EQ(half->text(), "x");
}

TEST(ForeignGraph, LaysOutOnACircleWhenNoVertexHasAPosition) {
  ForeignGraph graph;
  for (int k = 0; k < 5; ++k) graph.AddNode(NodeAt(std::to_string(k)));
  const model::Network net = graph.ToNetwork();
  const std::vector<model::Position> layout = CircleLayout(5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(net.PositionOf(static_cast<model::Slot>(k + 1)), layout[k]);
}

// The circle is laid out for all three nodes, placed ones included, and the unplaced node takes
// the entry of its own index, here the second of three.
TEST(ForeignGraph, AVertexWithoutAPositionAmongPlacedOnesTakesItsSpotOnTheCircle) {
  ForeignGraph graph;
  graph.AddNode(NodeAt("a", "1000", "-1000"));
  graph.AddNode(NodeAt("b"));
  graph.AddNode(NodeAt("c", "15", "15"));
  const model::Network net = graph.ToNetwork();
  EXPECT_EQ(net.PositionOf(1), (model::Position{985, -1015}));
  EXPECT_EQ(net.PositionOf(2), CircleLayout(3)[1]);
  EXPECT_EQ(net.PositionOf(3), (model::Position{0, 0}));
}

TEST(CircleLayout, PutsEveryCircleInsideTheDrawingAreaVertexOneOnTop) {
  for (int n = 1; n <= model::kMaxSlots; ++n) {
    const std::vector<model::Position> layout = CircleLayout(n);
    ASSERT_EQ(static_cast<int>(layout.size()), n);
    for (int k = 0; k < n; ++k) {
      const model::Position p = layout[k];
      EXPECT_GE(p.left, 0) << n << " " << k;
      EXPECT_LE(p.left + 30, model::kClientWidth) << n << " " << k;
      EXPECT_GE(p.top, model::kToolBarHeight) << n << " " << k;
      EXPECT_LE(p.top + 30, model::kClientHeight) << n << " " << k;
      // Tops grow downwards, so no vertex may have a smaller top than the first.
      EXPECT_GE(p.top, layout[0].top) << n << " " << k;
    }
    EXPECT_NEAR(layout[0].left + 15, model::kClientWidth / 2.0, 1) << n;
    // With two vertices the second lies opposite the first, straight below, so left and right say
    // nothing about the direction.
    if (n >= 3) {
      EXPECT_GT(layout[1].left, layout[0].left) << "clockwise " << n;
    }
    // Even steps: neighbours equally far apart, up to the rounding of both ends.
    if (n >= 2) {
      auto gap = [&](int k) {
        // The modulo closes the ring, so the step from the last vertex back to the first is
        // measured too.
        const model::Position a = layout[k], b = layout[(k + 1) % n];
        return std::hypot(a.left - b.left, a.top - b.top);
      };
      // Rounding moves a point by at most half a pixel on each axis, about 0.71 in all. A gap has
      // two ends and can be off by √2, so two gaps can differ by 2√2.
      for (int k = 1; k < n; ++k) EXPECT_NEAR(gap(k), gap(0), 2 * std::sqrt(2.0)) << n << " " << k;
    }
  }
  EXPECT_TRUE(CircleLayout(0).empty());
}

// Lengths are compared as numbers, so "5" and "5.0" agree, and equal lengths in opposite
// directions merge even in a directed graph. Marks ignore case; "0" and an absent mark both leave
// the path unmarked.
TEST(ForeignGraph, CopiesOfOnePairWithOneLengthAreOnePathMarkedIfAnyCopyIs) {
  ForeignGraph graph;
  graph.SetDirected(true);
  for (const char* id : {"a", "b", "c"}) graph.AddNode(NodeAt(id));
  graph.AddEdge(EdgeOf("a", "b", "5", "false"));
  graph.AddEdge(EdgeOf("b", "a", "5.0", "TRUE"));
  graph.AddEdge(EdgeOf("c", "b", "9", "0"));
  graph.AddEdge(EdgeOf("c", "b", "9"));
  const model::Network net = graph.ToNetwork();
  EXPECT_EQ(net.Length(1, 2), 5);
  EXPECT_EQ(net.Length(2, 3), 9);
  EXPECT_EQ(net.Length(1, 3), 0);
  EXPECT_TRUE(net.TreeMark(1, 2));
  EXPECT_TRUE(net.TreeMark(2, 1));
  EXPECT_FALSE(net.TreeMark(2, 3));
}

// Unequal lengths count as a conflict of directions only if the edges run opposite ways and at
// least one is directed. An edge's own `directed` overrides the graph's default, as the last case
// shows; copies running the same way always conflict in length.
TEST(ForeignGraph, TellsTwoLengthsOfAPairFromTwoDirections) {
  struct Case {
    bool graphDirected;
    std::optional<bool> firstDirected, secondDirected;
    const char* secondSource;
    Kind kind;
  };
  const Case cases[] = {
      {false, {}, {}, "b", Kind::ConflictingLengths},
      {false, {}, {}, "a", Kind::ConflictingLengths},
      {true, {}, {}, "b", Kind::ConflictingDirections},
      {true, {}, {}, "a", Kind::ConflictingLengths},  // a keyed copy, same way
      {false, true, {}, "b", Kind::ConflictingDirections},
      {true, false, false, "b", Kind::ConflictingLengths},
  };
  for (const Case& c : cases) {
    ForeignGraph graph;
    graph.SetDirected(c.graphDirected);
    graph.AddNode(NodeAt("a"));
    graph.AddNode(NodeAt("b"));
    ForeignGraph::Edge first = EdgeOf("a", "b", "5");
    first.directed = c.firstDirected;
    ForeignGraph::Edge second = EdgeOf(c.secondSource, c.secondSource[0] == 'a' ? "b" : "a", "7");
    second.directed = c.secondDirected;
    second.id = "e2";
    second.line = 12;
    graph.AddEdge(first);
    graph.AddEdge(second);
    const std::optional<model::Error> e = Refusal([&] { graph.ToNetwork(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), c.kind) << c.graphDirected << " " << c.secondSource;
    EXPECT_EQ(e->earlierLength(), 5);
    EXPECT_EQ(e->laterLength(), 7);
    // The later edge is the one blamed, with the earlier length reported beside its own.
    EXPECT_EQ(e->place().id, "e2");
    EXPECT_EQ(e->place().line, 12);
  }
}

TEST(ForeignGraph, RefusesEdgesANetworkCannotHold) {
  struct Case {
    ForeignGraph::Edge edge;
    Kind kind;
    const char* text;
  };
  const Case cases[] = {
      {EdgeOf("a", "z", "5"), Kind::UnknownNode, "z"},
      {EdgeOf("y", "a", "5"), Kind::UnknownNode, "y"},
      {EdgeOf("b", "b", "5"), Kind::SelfLoop, ""},
      {EdgeOf("a", "b", std::nullopt), Kind::MissingLength, ""},
      {EdgeOf("a", "b", "5", "yes"), Kind::BadTreeMark, "yes"},
  };
  for (const Case& c : cases) {
    ForeignGraph graph;
    graph.AddNode(NodeAt("a"));
    graph.AddNode(NodeAt("b"));
    // A valid path of length 1 comes first, so the edge marked "yes" with length 5 also disagrees
    // with it. The bad mark must be reported ahead of that conflict.
    graph.AddEdge(EdgeOf("a", "b", "1"));
    graph.AddEdge(c.edge);
    const std::optional<model::Error> e = Refusal([&] { graph.ToNetwork(); });
    ASSERT_TRUE(e) << c.text;
    EXPECT_EQ(e->kind(), c.kind) << c.text;
    EXPECT_EQ(e->text(), c.text);
    EXPECT_EQ(e->place().what, model::Place::What::Edge);
    EXPECT_EQ(e->place().source, c.edge.source);
    EXPECT_EQ(e->place().target, c.edge.target);
  }
}

TEST(ForeignGraph, RefusesTheHundredthNodeAndARepeatedId) {
  ForeignGraph graph;
  for (int k = 1; k <= model::kMaxSlots; ++k) graph.AddNode(NodeAt("n" + std::to_string(k)));
  ForeignGraph::Node hundredth = NodeAt("n100");
  hundredth.line = 400;
  const std::optional<model::Error> e = Refusal([&] { graph.AddNode(hundredth); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), Kind::TooManyNodes);
  EXPECT_EQ(e->place().id, "n100");
  EXPECT_EQ(e->place().line, 400);
  EXPECT_EQ(graph.ToNetwork().VertexCount(), model::kMaxSlots);

  // A new graph with room left, so that the repeat is refused for its id and not for the count.
  ForeignGraph small;
  small.AddNode(NodeAt("a"));
  const std::optional<model::Error> again = Refusal([&] { small.AddNode(NodeAt("a")); });
  ASSERT_TRUE(again);
  EXPECT_EQ(again->kind(), Kind::DuplicateId);
}

// Each added edge counts towards the limit, even copies that would merge into a single path. The
// edges accepted before the refusal still convert.
TEST(ForeignGraph, StopsARunawayListOfEdges) {
  ForeignGraph graph;
  graph.AddNode(NodeAt("a"));
  graph.AddNode(NodeAt("b"));
  for (int k = 0; k < kMaxForeignEdges; ++k) graph.AddEdge(EdgeOf("a", "b", "3"));
  const std::optional<model::Error> e = Refusal([&] { graph.AddEdge(EdgeOf("a", "b", "3")); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), Kind::TooManyEdges);
  EXPECT_EQ(graph.ToNetwork().Length(1, 2), 3);
}

TEST(ForeignGraph, QuotesAtMostAFewDozenBytesOfAText) {
  const std::string id(5000, 'x');
  // The one-byte "9" shifts the two-byte letters, so that one of them covers bytes 40 and 41.
  // Without it a letter would end exactly at byte 40 and the cut would never fall inside one.
  std::string length = "9";
  for (int k = 0; k < 3000; ++k) length += "я";
  ForeignGraph graph;
  graph.AddNode(NodeAt(id));
  graph.AddNode(NodeAt("b"));
  graph.AddEdge(EdgeOf(id, "b", length));
  const std::optional<model::Error> e = Refusal([&] { graph.ToNetwork(); });
  ASSERT_TRUE(e);
  // The 40th byte is inside a letter, so the cut comes one byte earlier.
  EXPECT_EQ(e->text(), length.substr(0, 39) + "\xE2\x80\xA6");
  // The 3 allows for the ellipsis, which takes three bytes in UTF-8 and is added after the cut.
  EXPECT_LE(e->place().source.size(), model::Error::kQuoteLimit + 3);
}

}  // namespace
}  // namespace formats

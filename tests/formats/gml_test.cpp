/*
 * Checks both directions between GML text and the network model: exact output, round trips,
 * tolerant reading and refusals. Input is written inline or loaded by Fixture. Accepting tests
 * parse and then query the network for positions, lengths and marks; refusing ones pass the
 * expected error and a lambda, so that the helper itself makes the call that must throw. The text
 * holds centres and the model top left corners, which is why the coordinates on the two sides
 * differ by 15.
 */
#include "formats/gml.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/foreign_graph.h"
#include "formats/graph_layout.h"
#include "formats/network_file.h"
#include "tests/formats/format_testing.h"
#include "tests/model/networks.h"

namespace formats {
namespace {

using Kind = model::Error::Kind;
using What = model::Place::What;
using testing::ExpectedRefusal;

std::string Fixture(const std::string& name) {
  return ReadFileText(std::string(REBROVIK_GML_FIXTURES) + "/" + name);
}

TEST(Gml, WritesNodesWithCentresAndEdgesWithLengthAndMark) {
  // Each centre is the position plus 15: -20 becomes -5.0, and 2147483647 becomes 2147483662.0, a
  // sum that would overflow 32 bits. The path given as 3 to 1 comes out as source 1, target 3, and
  // the mark on that pair goes with it.
  const model::Network net = model::testing::Built({{100, 50}, {-20, 2147483647}, {0, 0}},
                                                   {{1, 2, 7}, {3, 1, 2147483647}}, {{1, 3}});
  EXPECT_EQ(FormatGml(net),
            "graph [\n"
            "  directed 0\n"
            "  node [\n    id 1\n    label \"1\"\n    x 115.0\n    y 65.0\n"
            "    graphics [\n      x 115.0\n      y 65.0\n    ]\n  ]\n"
            "  node [\n    id 2\n    label \"2\"\n    x -5.0\n    y 2147483662.0\n"
            "    graphics [\n      x -5.0\n      y 2147483662.0\n    ]\n  ]\n"
            "  node [\n    id 3\n    label \"3\"\n    x 15.0\n    y 15.0\n"
            "    graphics [\n      x 15.0\n      y 15.0\n    ]\n  ]\n"
            "  edge [\n    source 1\n    target 2\n    weight 7\n    tree 0\n  ]\n"
            "  edge [\n    source 1\n    target 3\n    weight 2147483647\n    tree 1\n  ]\n"
            "]\n");
  EXPECT_EQ(FormatGml(model::Network()), "graph [\n  directed 0\n]\n");
}

TEST(Gml, ReadsBackWhatItWrites) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // Scatters the sizes within 1 to 99, the most nodes the reader takes: seed 1 gives 8 vertices,
    // seed 15 gives 7 and seed 40 gives 83.
    const model::Network net = testing::RandomNetwork(seed, static_cast<int>(seed * 7 % 99) + 1);
    EXPECT_EQ(ParseGml(FormatGml(net)), net) << "seed " << seed;
  }
  EXPECT_EQ(ParseGml(FormatGml(model::Network())), model::Network());
}

TEST(Gml, RoundTripFromTheNetworkFileIsByteIdentical) {
  for (std::uint32_t seed = 100; seed < 120; ++seed) {
    const std::string rbv = testing::RandomNetworkFile(seed, static_cast<int>(seed % 99) + 1);
    // Comparing the files' bytes, not the networks, also catches a loss that network equality
    // might pass over. The sizes run from 2 vertices at seed 100 to 21 at seed 119.
    EXPECT_EQ(FormatNetwork(ParseGml(FormatGml(model::NetworkFromData(ParseNetwork(rbv))))), rbv)
        << "seed " << seed;
  }
}

TEST(Gml, ReadsGephiStyleGraphicsWithLinesOfTheirOwn) {
  const model::Network net = ParseGml(Fixture("accept-gephi.gml"));
  ASSERT_EQ(net.VertexCount(), 2);
  // Rounding gives 100 and -20, and taking off 15 gives 85 and -35. Rounding halves away from zero
  // would give 86 and -36.
  EXPECT_EQ(net.PositionOf(1), (model::Position{85, -35})) << "100.5 and -20.5 round to even";
  EXPECT_EQ(net.PositionOf(2), (model::Position{285, 25}));
  EXPECT_EQ(net.Length(1, 2), 170);
  EXPECT_FALSE(net.HasTreeMarks());
}

TEST(Gml, ReadsStringIdsWithReferencesAndDirectedEdgesThatAgree) {
  const model::Network net = ParseGml(Fixture("accept-networkx-escapes.gml"));
  ASSERT_EQ(net.VertexCount(), 3);
  const std::vector<model::Pair> paths{{1, 2}, {2, 3}};
  // The expected places are those of the layout for the same vertices and paths, so the pairs here
  // must stay in step with the fixture's edges.
  const std::vector<model::Position> layout = GraphLayout(3, paths);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(net.PositionOf(static_cast<model::Slot>(k + 1)), layout[k]);
  EXPECT_EQ(net.Length(1, 2), 2147483647);
  EXPECT_EQ(net.Length(2, 3), 1) << "id 007 is the node that source 7 names";
  // 0 is free to mean that no path joins the pair, since the reader refuses a length of 0.
  EXPECT_EQ(net.Length(1, 3), 0);
  EXPECT_TRUE(net.TreeMark(1, 2));
  EXPECT_EQ(net.MarkedPairs().size(), 1u);
}

TEST(Gml, SkipsCommentsUnknownListsAndStringsThatSpanLines) {
  // The text sets traps for the tokenizer: brackets in a comment, a string that runs over a line
  // end with brackets and a hash inside, and an unknown list within a node. The edge written from
  // 2 to 1 is found as 1 to 2, as lengths have no direction.
  const model::Network net = ParseGml(
      "# a comment [ with brackets ]\n"
      "Creator \"a tool\" Version 2.2\n"
      "graph [ comment \"two\nlines [ ] # not a comment\"\n"
      "  node [ id 1 x 15 y 15 style [ color \"#fff\" ] ] # trailing\n"
      "  node [ id 2 x 45.0 y 15E0 ]\n"
      "  edge [ source 2 target 1 weight 3 label \"3\" ]\n"
      "]\n");
  ASSERT_EQ(net.VertexCount(), 2);
  EXPECT_EQ(net.PositionOf(1), (model::Position{0, 0}));
  EXPECT_EQ(net.PositionOf(2), (model::Position{30, 0}));
  EXPECT_EQ(net.Length(1, 2), 3);
}

// Editors elsewhere put a byte order mark before UTF-8; it is no token.
TEST(Gml, ReadsPastAByteOrderMark) {
  const std::string text = "graph [ node [ id 1 x 15 y 15 ] ]\n";
  EXPECT_EQ(ParseGml("\xEF\xBB\xBF" + text), ParseGml(text));
  EXPECT_EQ(ParseGml("\xEF\xBB\xBF" + text).VertexCount(), 1);
  // Behind a space the mark is a malformed token, quoted to the end of its line; the substr drops
  // the final newline from the expected text.
  testing::ExpectRefusal({"a mark past the start", Kind::MalformedGml, What::Line, "", "", "", 1,
                          "\xEF\xBB\xBF" + text.substr(0, text.size() - 1)},
                         [&] { ParseGml(" \xEF\xBB\xBF" + text); });
}

// Ids match as networkx matches them, by the value of a Python number at
// any size: a string is its text and never a number.
TEST(Gml, MatchesIdsByTheirValueAtEverySize) {
  const std::string huge = "123456789012345678901234567890";
  // Integers compare exactly at any length, but a number with a point or an exponent is a double:
  // 1e400 overflows to infinity, 1e-400 underflows to 0, and 9007199254740992.0 is exact because
  // it is 2 to the 53rd.
  const std::pair<std::string, std::string> same[] = {
      {"007", "7"},
      {"+7", "7"},
      {"-0", "0"},
      {"1.0", "1"},
      {"1", "1.0"},
      {"-0.0", "0"},
      {"2.50", "2.5"},
      {"000" + huge, huge},
      {"9007199254740992.0", "9007199254740992"},
      {"1e400", "+INF"},
      {"-1e400", "-INF"},
      {"1e-400", "0"},
      {"0." + std::string(400, '0') + "1", "0"},
      {"1" + std::string(400, '0') + ".0", "+INF"},
      {"\"a\"", "\"a\""},
      {"\"7\"", "\"7\""},
  };
  // 9007199254740993.0 has no double of its own and rounds to 9007199254740992, so it is not the
  // integer it is paired with.
  const std::pair<std::string, std::string> different[] = {
      {huge, "123456789012345678901234567891"},
      {"9007199254740993.0", "9007199254740993"},
      {"\"7\"", "7"},
      {"7", "\"7\""},
      {"1.5", "1"},
      {"-7", "7"},
      {"1e400", "-INF"},
      {"0.1e-300", "0.1"},
      {"+INF", "\"INF\""},
  };
  auto graph = [](const std::string& node, const std::string& source) {
    return "graph [\n node [ id " + node + " ]\n node [ id 8 ]\n edge [ source " + source +
           " target 8 weight 3 ]\n]\n";
  };
  // As a message shows an id: a string's without its quotes.
  auto shown = [](const std::string& id) {
    return id.front() == '"' ? id.substr(1, id.size() - 2) : id;
  };
  for (const auto& [node, source] : same) {
    SCOPED_TRACE(node + " and " + source);
    EXPECT_EQ(ParseGml(graph(node, source)).Length(1, 2), 3);
    testing::ExpectRefusal(
        {"twice", Kind::DuplicateId, What::Node, shown(source), "", "", 2, ""},
        [&] { ParseGml("graph [ node [ id " + node + " ]\n node [ id " + source + " ] ]"); });
  }
  for (const auto& [node, source] : different) {
    SCOPED_TRACE(node + " and " + source);
    const std::string written = shown(source);
    testing::ExpectRefusal({"unknown", Kind::UnknownNode, What::Edge, "", written, "8", 4, written},
                           [&] { ParseGml(graph(node, source)); });
  }
}

TEST(Gml, NamesTheLineAndElementOfEveryRefusal) {
  // After the element come its own id, source, target, line and quoted text, then for conflicts
  // the two clashing numbers. A file without a graph has no line to point at, so it expects 0.
  const ExpectedRefusal cases[] = {
      {"refuse-length-zero.gml", Kind::BadLength, What::Edge, "", "1", "2", 4, "0"},
      {"refuse-length-negative.gml", Kind::BadLength, What::Edge, "", "1", "2", 4, "-3"},
      {"refuse-length-too-big.gml", Kind::BadLength, What::Edge, "", "1", "2", 4, "2147483648"},
      {"refuse-length-fraction.gml", Kind::BadLength, What::Edge, "", "1", "2", 4, "2.5"},
      {"refuse-length-text.gml", Kind::BadLength, What::Edge, "", "1", "2", 4, "seven"},
      {"refuse-length-missing.gml", Kind::MissingLength, What::Edge, "", "1", "2", 4, ""},
      {"refuse-self-loop.gml", Kind::SelfLoop, What::Edge, "", "2", "2", 4, ""},
      {"refuse-two-lengths.gml", Kind::ConflictingLengths, What::Edge, "", "2", "1", 5, "", 5, 7},
      {"refuse-multigraph-two-lengths.gml", Kind::ConflictingLengths, What::Edge, "", "1", "2", 6,
       "", 5, 6},
      {"refuse-directed-both-ways.gml", Kind::ConflictingDirections, What::Edge, "", "2", "1", 6,
       "", 5, 7},
      {"refuse-unknown-node.gml", Kind::UnknownNode, What::Edge, "", "1", "9", 4, "9"},
      {"refuse-duplicate-id.gml", Kind::DuplicateId, What::Node, "1", "", "", 4, ""},
      {"refuse-node-without-id.gml", Kind::MissingId, What::Node, "", "", "", 3, "id"},
      {"refuse-edge-without-target.gml", Kind::MissingId, What::Edge, "", "1", "", 4, "target"},
      {"refuse-position-text.gml", Kind::BadPosition, What::Node, "1", "", "", 2, "top"},
      {"refuse-position-far.gml", Kind::BadPosition, What::Node, "1", "", "", 2, "1e300"},
      {"refuse-position-half.gml", Kind::MissingCoordinate, What::Node, "1", "", "", 2, "y"},
      {"refuse-two-positions.gml", Kind::ConflictingPositions, What::Node, "1", "", "", 2, ""},
      {"refuse-tree-mark.gml", Kind::BadTreeMark, What::Edge, "", "1", "2", 4, "2"},
      {"refuse-repeated-weight.gml", Kind::RepeatedKey, What::Edge, "", "1", "2", 4, "weight"},
      {"refuse-no-graph.gml", Kind::NoGraph, What::Line, "", "", "", 0, ""},
      {"refuse-two-graphs.gml", Kind::SeveralGraphs, What::Line, "", "", "", 4, ""},
      {"refuse-unclosed.gml", Kind::MalformedGml, What::Line, "", "", "", 4, ""},
      {"refuse-stray-bracket.gml", Kind::MalformedGml, What::Line, "", "", "", 3, "]"},
      {"refuse-bad-character.gml", Kind::MalformedGml, What::Line, "", "", "", 3, "@node [ id 2 ]"},
      {"refuse-unterminated-string.gml", Kind::MalformedGml, What::Line, "", "", "", 2, "\"one ]"},
  };
  for (const ExpectedRefusal& want : cases) {
    testing::ExpectRefusal(want, [&] { ParseGml(Fixture(want.file)); });
  }
}

TEST(Gml, RefusesTheHundredthNode) {
  std::string text = "graph [\n";
  for (int k = 1; k <= 100; ++k) text += "  node [ id " + std::to_string(k) + " ]\n";
  text += "]\n";
  testing::ExpectRefusal({"100 nodes", Kind::TooManyNodes, What::Node, "100", "", "", 101, ""},
                         [&] { ParseGml(text); });
  EXPECT_EQ(ParseGml(text.substr(0, text.rfind("  node")) + "]").VertexCount(), 99);
}

TEST(Gml, BoundsTheNestingOfLists) {
  auto nested = [](int levels) {
    std::string text = "graph [\n";
    for (int k = 1; k < levels; ++k) text += "a [ ";
    for (int k = 1; k < levels; ++k) text += "] ";
    return text + "]";
  };
  EXPECT_EQ(ParseGml(nested(kMaxGmlDepth)).VertexCount(), 0);
  testing::ExpectRefusal({"one level too deep", Kind::NestedTooDeep, What::Line, "", "", "", 2, ""},
                         [&] { ParseGml(nested(kMaxGmlDepth + 1)); });
  // Far deeper than any stack would take by recursion.
  testing::ExpectRefusal({"a million levels", Kind::NestedTooDeep, What::Line, "", "", "", 2, ""},
                         [&] { ParseGml(nested(1000000)); });
}

TEST(Gml, RefusesMalformedTextWithoutReadingPastIt) {
  // The second text is what the error quotes, empty where the input ends too early. The last pair
  // needs explicit lengths, since a literal would otherwise stop at its zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"graph [ node [ id 1 ] ", ""},
      {"graph [ node ]", "]"},
      {"graph [ node", ""},
      {"graph 5", "5"},
      {"graph [ node 5 ]", "5"},
      {"graph [ node [ x [ ] ] ]", "["},
      {"graph [ node [ id 1 ] 7 ]", "7"},
      {"graph [ directed \"yes\" ]", "yes"},
      {"graph [ - ]", "- "},
      {std::string("graph [\0 ]", 10), std::string("\0 ]", 3)},
  };
  for (const auto& [text, found] : cases) {
    SCOPED_TRACE(text);
    try {
      ParseGml(text);
      ADD_FAILURE() << "accepted";
    } catch (const model::Error& e) {
      EXPECT_EQ(e.kind(), Kind::MalformedGml);
      EXPECT_EQ(e.text(), found);
    }
  }
}

}  // namespace
}  // namespace formats

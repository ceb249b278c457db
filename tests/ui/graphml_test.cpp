/*
 * Checks FormatGraphml and ParseGraphml against each other, against exact text and against fixture
 * files. The writer's output is compared literally first, then random networks go out and back,
 * and files in other tools' style show which variations the reader takes. The refusal tests expect
 * a model::Error whose kind and place point to the offending node, edge or line. The rest covers
 * limits: the number of nodes, very deep nesting, and external entities, where FileWatch shows
 * that a file named by the document is not touched.
 */
#include "ui/graphml.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "model/foreign_graph.h"
#include "model/network_file.h"
#include "tests/model/format_testing.h"
#include "tests/model/networks.h"

namespace ui {
namespace {

using Kind = model::Error::Kind;
using What = model::Place::What;
using model::Network;
using model::Position;
using model::testing::ExpectedRefusal;

std::string Fixture(const std::string& name) {
  return model::ReadFileText(std::string(REBROVIK_GRAPHML_FIXTURES) + "/" + name);
}

TEST(Graphml, WritesKeysNodesAndEdgesAsOtherToolsReadThem) {
  // Positions are circle corners, but the file holds centres, 15 further each way: 100 becomes
  // 115.0 and -20 becomes -5.0. For the third vertex INT32_MAX + 15 is 2147483662, beyond 32 bits,
  // which the double coordinates can hold exactly.
  const Network net = model::testing::Built({{100, 50}, {-20, 600}, {INT32_MIN, INT32_MAX}},
                                            {{1, 2, 7}, {3, 2, 2147483647}}, {{1, 2}});
  // The second path is given as 3 to 2 and written from n2 to n3, the lower number first. Every
  // edge states its tree mark, even when it equals the key's default.
  EXPECT_EQ(FormatGraphml(net),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
            "  <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"int\"/>\n"
            "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>\n"
            "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"double\"/>\n"
            "  <key id=\"weight\" for=\"edge\" attr.name=\"weight\" attr.type=\"long\"/>\n"
            "  <key id=\"tree\" for=\"edge\" attr.name=\"tree\" attr.type=\"boolean\">\n"
            "    <default>false</default>\n"
            "  </key>\n"
            "  <graph id=\"G\" edgedefault=\"undirected\">\n"
            "    <node id=\"n1\">\n"
            "      <data key=\"label\">1</data>\n"
            "      <data key=\"x\">115.0</data>\n"
            "      <data key=\"y\">65.0</data>\n"
            "    </node>\n"
            "    <node id=\"n2\">\n"
            "      <data key=\"label\">2</data>\n"
            "      <data key=\"x\">-5.0</data>\n"
            "      <data key=\"y\">615.0</data>\n"
            "    </node>\n"
            "    <node id=\"n3\">\n"
            "      <data key=\"label\">3</data>\n"
            "      <data key=\"x\">-2147483633.0</data>\n"
            "      <data key=\"y\">2147483662.0</data>\n"
            "    </node>\n"
            "    <edge id=\"e1\" source=\"n1\" target=\"n2\">\n"
            "      <data key=\"weight\">7</data>\n"
            "      <data key=\"tree\">true</data>\n"
            "    </edge>\n"
            "    <edge id=\"e2\" source=\"n2\" target=\"n3\">\n"
            "      <data key=\"weight\">2147483647</data>\n"
            "      <data key=\"tree\">false</data>\n"
            "    </edge>\n"
            "  </graph>\n"
            "</graphml>\n");
}

TEST(Graphml, ReadsBackWhatItWrites) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // 7 and 99 share no factor, so the 40 seeds give 40 different sizes: seed 1 gives 8 vertices
    // and seed 14 gives 99, the most a network holds.
    const Network net = model::testing::RandomNetwork(seed, static_cast<int>(seed * 7 % 99) + 1);
    EXPECT_EQ(ParseGraphml(FormatGraphml(net)), net) << "seed " << seed;
  }
  // A network without vertices still makes a document with a graph in it, so it reads back as
  // empty and is not refused.
  EXPECT_EQ(ParseGraphml(FormatGraphml(Network())), Network());
}

TEST(Graphml, RoundTripFromTheNetworkFileIsByteIdentical) {
  for (std::uint32_t seed = 100; seed < 120; ++seed) {
    // Sizes run from 2 vertices for seed 100 to 21 for seed 119.
    const std::string rbv =
        model::testing::RandomNetworkFile(seed, static_cast<int>(seed % 99) + 1);
    const Network net = model::NetworkFromData(model::ParseNetwork(rbv));
    // Compares the file's bytes, not the networks, so a change in numbering, order or position
    // would show even if equality overlooked it.
    EXPECT_EQ(model::FormatNetwork(ParseGraphml(FormatGraphml(net))), rbv) << "seed " << seed;
  }
}

TEST(Graphml, ReadsYedGeometryAsTheCentreOfItsBox) {
  const Network net = ParseGraphml(Fixture("accept-yed.graphml"));
  ASSERT_EQ(net.VertexCount(), 3);
  EXPECT_EQ(net.PositionOf(1), (Position{100, 50}));
  // The centre (280, -10) less 15 each way gives the circle's corner.
  EXPECT_EQ(net.PositionOf(2), (Position{265, -25})) << "a 61 x 40 box centred at (280, -10)";
  EXPECT_EQ(net.PositionOf(3), (Position{0, 200}));
  EXPECT_EQ(net.Length(1, 2), 12);
  EXPECT_EQ(net.Length(1, 3), 1) << "the weight key's default";
  // A length of 0 means that no path joins the two.
  EXPECT_EQ(net.Length(2, 3), 0);
  EXPECT_FALSE(net.HasTreeMarks());
}

TEST(Graphml, FindsKeysByAttrNameWhateverTheirIdsTypesAndEncoding) {
  const Network net = ParseGraphml(Fixture("accept-key-types.graphml"));
  ASSERT_EQ(net.VertexCount(), 2);
  // 14 less 15 gives the y of -1; rounding the half up would have given 0.
  EXPECT_EQ(net.PositionOf(1), (Position{-22, -1})) << "14.5 rounds to 14";
  // The corners of the allowed range: a position is accepted right up to both ends of a 32-bit
  // int.
  EXPECT_EQ(net.PositionOf(2), (Position{INT32_MAX, INT32_MIN}));
  // The edge stands in the file twice. Lengths are compared as numbers, so the copies agree, while
  // 5 and 7 for one pair are refused in the next test.
  EXPECT_EQ(net.Length(1, 2), 9) << "9.0 and 9 are one length";
  EXPECT_TRUE(net.TreeMark(1, 2)) << "the first copy is marked by the key's default";
}

TEST(Graphml, NamesTheElementOfEveryRefusal) {
  const ExpectedRefusal cases[] = {
      {"refuse-length-zero.graphml", Kind::BadLength, What::Edge, "e7", "a", "b", 10, "0"},
      {"refuse-length-negative.graphml", Kind::BadLength, What::Edge, "e1", "a", "b", 10, "-3"},
      {"refuse-length-too-big.graphml", Kind::BadLength, What::Edge, "e1", "a", "b", 10,
       "2147483648"},
      {"refuse-length-fraction.graphml", Kind::BadLength, What::Edge, "e1", "a", "b", 10, "2.5"},
      {"refuse-length-text.graphml", Kind::BadLength, What::Edge, "e1", "a", "b", 10, "seven"},
      {"refuse-length-missing.graphml", Kind::MissingLength, What::Edge, "", "a", "b", 10, ""},
      {"refuse-self-loop.graphml", Kind::SelfLoop, What::Edge, "e1", "b", "b", 10, ""},
      {"refuse-two-lengths.graphml", Kind::ConflictingLengths, What::Edge, "e2", "b", "a", 11, "",
       5, 7},
      {"refuse-directed-both-ways.graphml", Kind::ConflictingDirections, What::Edge, "e2", "b", "a",
       11, "", 5, 7},
      {"refuse-directed-edge-back.graphml", Kind::ConflictingDirections, What::Edge, "e2", "b", "a",
       11, "", 5, 7},
      {"refuse-unknown-node.graphml", Kind::UnknownNode, What::Edge, "e1", "a", "z", 10, "z"},
      {"refuse-duplicate-id.graphml", Kind::DuplicateId, What::Node, "a", "", "", 10, ""},
      {"refuse-node-without-id.graphml", Kind::MissingId, What::Node, "", "", "", 9, "id"},
      {"refuse-edge-without-source.graphml", Kind::MissingId, What::Edge, "e1", "", "b", 10,
       "source"},
      {"refuse-position-text.graphml", Kind::BadPosition, What::Node, "a", "", "", 8, "top"},
      {"refuse-position-far.graphml", Kind::BadPosition, What::Node, "a", "", "", 8, "-1e300"},
      {"refuse-position-half.graphml", Kind::MissingCoordinate, What::Node, "a", "", "", 8, "y"},
      {"refuse-tree-mark.graphml", Kind::BadTreeMark, What::Edge, "e1", "a", "b", 10, "maybe"},
      {"refuse-repeated-weight.graphml", Kind::RepeatedKey, What::Edge, "e1", "a", "b", 10,
       "weight"},
      {"refuse-hyperedge.graphml", Kind::Unsupported, What::Line, "", "", "", 10, "hyperedge"},
      {"refuse-nested-graph.graphml", Kind::Unsupported, What::Line, "", "", "", 9, "graph"},
      {"refuse-no-graph.graphml", Kind::NoGraph, What::Line, "", "", "", 0, ""},
      {"refuse-two-graphs.graphml", Kind::SeveralGraphs, What::Line, "", "", "", 8, ""},
      {"refuse-not-graphml.graphml", Kind::NotGraphml, What::Line, "", "", "", 2, "svg"},
      {"refuse-internal-entity.graphml", Kind::EntityDeclared, What::Line, "", "", "", 5, ""},
      {"refuse-parameter-entity.graphml", Kind::EntityDeclared, What::Line, "", "", "", 5, ""},
  };
  for (const ExpectedRefusal& want : cases) {
    model::testing::ExpectRefusal(want, [&] { ParseGraphml(Fixture(want.file)); });
  }
}

TEST(Graphml, RefusesMalformedXmlInTheReadersOwnWords) {
  const std::pair<std::string, int> cases[] = {
      {Fixture("refuse-malformed.graphml"), 9},
      {"", 1},
      {"<graphml>", 1},
      {"<graphml><graph><node id=\"a\"/></graph></graphml>\n<x/>", 2},
      {"<graphml><graph><node id=\"&#0;\"/></graph></graphml>", 1},
      {"<graphml><graph><node id=\"&undeclared;\"/></graph></graphml>", 1},
  };
  for (const auto& [text, line] : cases) {
    SCOPED_TRACE(text);
    try {
      ParseGraphml(text);
      ADD_FAILURE() << "accepted";
    } catch (const model::Error& e) {
      EXPECT_EQ(e.kind(), Kind::MalformedXml);
      EXPECT_EQ(e.place().line, line);
      // The wording belongs to the XML reader and may change with it, so the test only asks that
      // there is some.
      EXPECT_FALSE(e.text().empty());
    }
  }
}

TEST(Graphml, RefusesTheHundredthNode) {
  std::string text = "<graphml>\n<graph edgedefault=\"undirected\">\n";
  for (int k = 1; k <= 100; ++k) text += "<node id=\"v" + std::to_string(k) + "\"/>\n";
  const std::string end = "</graph>\n</graphml>\n";
  model::testing::ExpectRefusal(
      {"100 nodes", Kind::TooManyNodes, What::Node, "v100", "", "", 102, ""},
      [&] { ParseGraphml(text + end); });
  // Cutting at the last "<node" drops v100 alone: the remaining 99 are accepted, which tests the
  // limit from both sides.
  EXPECT_EQ(ParseGraphml(text.substr(0, text.rfind("<node")) + end).VertexCount(), 99);
}

TEST(Graphml, SkipsDeepNestingWithoutRecursion) {
  // 200000 nested elements, deep enough to exhaust the stack of a reader that calls itself for
  // each level. They are placed both inside the data of an undeclared key and inside a desc, two
  // places whose content is passed over.
  std::string deep;
  for (int k = 0; k < 200000; ++k) deep += "<x>";
  for (int k = 0; k < 200000; ++k) deep += "</x>";
  const Network net = ParseGraphml("<graphml><graph><node id=\"a\"><data key=\"k\">" + deep +
                                   "</data></node><desc>" + deep + "</desc></graph></graphml>");
  EXPECT_EQ(net.VertexCount(), 1);
}

// Counts what opens or reads a file while it is watched.
class FileWatch {
 public:
  // Non-blocking, so that a read with nothing pending returns at once with an error. Events relies
  // on this to stop.
  explicit FileWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_ACCESS), 0);
  }
  ~FileWatch() { close(fd_); }
  // Takes the pending events off the queue, so each call reports only what happened since the one
  // before. The kernel may merge identical events, so compare the result with zero and not with an
  // exact number of reads.
  int Events() const {
    // The kernel writes inotify_event records straight into these bytes, so the buffer needs their
    // alignment.
    alignas(inotify_event) char buffer[4096];
    int events = 0;
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        ++events;
        // Records vary in length: a fixed header, then len bytes of name.
        p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len;
      }
    }
    return events;
  }

 private:
  // Owned: opened by the constructor and closed by the destructor, which also ends the watch.
  int fd_;
};

TEST(Graphml, AnExternalEntityIsRefusedAndNothingOutsideTheFileIsRead) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const std::string secret = scratch.filePath(QStringLiteral("secret.txt")).toStdString();
  // The stream closes at the end of this statement, before any watch starts, so the write is not
  // counted. The content is a valid length: if the entity were expanded, the document would parse
  // and the test would report it as accepted.
  std::ofstream(secret) << "42";
  const std::string uri = "file://" + secret;
  const std::string body =
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
      "<key id=\"w\" for=\"edge\" attr.name=\"weight\"/>\n"
      "<graph edgedefault=\"undirected\"><node id=\"a\"/><node id=\"b\"/>\n"
      "<edge source=\"a\" target=\"b\"><data key=\"w\">&secret;</data></edge>\n"
      "</graph></graphml>\n";
  // The same body under four document types: an entity with a file URI, one with a bare path, a
  // parameter entity, and an outside subset.
  const std::pair<std::string, Kind> documents[] = {
      {"<!DOCTYPE graphml [\n<!ENTITY secret SYSTEM \"" + uri + "\">\n]>\n" + body,
       Kind::EntityDeclared},
      {"<!DOCTYPE graphml [\n<!ENTITY secret SYSTEM \"" + secret + "\">\n]>\n" + body,
       Kind::EntityDeclared},
      {"<!DOCTYPE graphml [\n<!ENTITY % secret SYSTEM \"" + uri + "\">\n%secret;\n]>\n" + body,
       Kind::EntityDeclared},
      // The entity may only be declared in the external subset, which is never fetched.
      {"<!DOCTYPE graphml SYSTEM \"" + uri + "\">\n" + body, Kind::EntityDeclared},
  };
  for (const auto& [document, kind] : documents) {
    SCOPED_TRACE(document.substr(0, 80));
    // A fresh watch for each document, so an event is charged to the one that caused it.
    const FileWatch watch(secret);
    try {
      ParseGraphml(document);
      ADD_FAILURE() << "accepted";
    } catch (const model::Error& e) {
      EXPECT_EQ(e.kind(), kind);
    }
    EXPECT_EQ(watch.Events(), 0) << "the file outside was opened or read";
  }
  // A document type that names an outside DTD names an external entity, its
  // subset: refused as well, though nothing would be fetched.
  const FileWatch watch(secret);
  std::string named = "<!DOCTYPE graphml SYSTEM \"" + uri + "\">\n" + body;
  // Replaces the 8 characters of the reference with a plain length. The document type is then the
  // only thing left to refuse.
  named.replace(named.find("&secret;"), 8, "5");
  for (const std::string& document :
       {named, "<!DOCTYPE graphml PUBLIC \"-//X//DTD G//EN\" \"" + uri + "\">\n" +
                   named.substr(named.find('\n') + 1)}) {
    try {
      ParseGraphml(document);
      ADD_FAILURE() << "accepted " << document.substr(0, 60);
    } catch (const model::Error& e) {
      EXPECT_EQ(e.kind(), Kind::EntityDeclared);
    }
  }
  EXPECT_EQ(watch.Events(), 0);
  // The watch does see a read.
  EXPECT_EQ(model::ReadFileText(secret), "42");
  // Without this check, a watch that never worked would also give the zeros expected above.
  EXPECT_GT(watch.Events(), 0);
}

}  // namespace
}  // namespace ui

/*
 * Checks both directions between GraphML and the network model: exact output, round trips, files
 * as other tools write them, and refusals with their kind, place and quoted text. Documents come
 * from Fixture, from literals, or from Filled, which grows one construct to nearly the size limit
 * of a file. ExpectRefusal serves where the whole error matters, a try block where only its kind
 * and a few fields do. FileWatch backs the rule that a document cannot make the reader open
 * another file. The XML holds centres, the model corners 15 less each way.
 */
#include "formats/graphml.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "formats/foreign_graph.h"
#include "formats/network_file.h"
#include "tests/formats/format_testing.h"
#include "tests/model/networks.h"

namespace formats {
namespace {

using Kind = model::Error::Kind;
using What = model::Place::What;
using formats::testing::ExpectedRefusal;
using model::Network;
using model::Position;

std::string Fixture(const std::string& name) {
  return formats::ReadFileText(std::string(REBROVIK_GRAPHML_FIXTURES) + "/" + name);
}

TEST(Graphml, WritesKeysNodesAndEdgesAsOtherToolsReadThem) {
  // The third vertex holds both 32-bit limits: INT32_MIN becomes -2147483633.0 and INT32_MAX
  // becomes 2147483662.0, so the centre must be worked out in a wider type. The path given as 3 to
  // 2 is written from n2 to n3. An unmarked edge still writes its tree value, though the key's
  // default is false as well.
  const model::Network net = model::testing::Built({{100, 50}, {-20, 600}, {INT32_MIN, INT32_MAX}},
                                                   {{1, 2, 7}, {3, 2, 2147483647}}, {{1, 2}});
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
    const model::Network net =
        formats::testing::RandomNetwork(seed, static_cast<int>(seed * 7 % 99) + 1);
    EXPECT_EQ(ParseGraphml(FormatGraphml(net)), net) << "seed " << seed;
  }
  EXPECT_EQ(ParseGraphml(FormatGraphml(model::Network())), model::Network());
}

TEST(Graphml, RoundTripFromTheNetworkFileIsByteIdentical) {
  for (std::uint32_t seed = 100; seed < 120; ++seed) {
    const std::string rbv =
        formats::testing::RandomNetworkFile(seed, static_cast<int>(seed % 99) + 1);
    const model::Network net = model::NetworkFromData(formats::ParseNetwork(rbv));
    EXPECT_EQ(formats::FormatNetwork(ParseGraphml(FormatGraphml(net))), rbv) << "seed " << seed;
  }
}

TEST(Graphml, ReadsYedGeometryAsTheCentreOfItsBox) {
  const model::Network net = ParseGraphml(Fixture("accept-yed.graphml"));
  ASSERT_EQ(net.VertexCount(), 3);
  EXPECT_EQ(net.PositionOf(1), (model::Position{100, 50}));
  EXPECT_EQ(net.PositionOf(2), (model::Position{265, -25}))
      << "a 61 x 40 box centred at (280, -10)";
  EXPECT_EQ(net.PositionOf(3), (model::Position{0, 200}));
  EXPECT_EQ(net.Length(1, 2), 12);
  EXPECT_EQ(net.Length(1, 3), 1) << "the weight key's default";
  EXPECT_EQ(net.Length(2, 3), 0);
  EXPECT_FALSE(net.HasTreeMarks());
}

TEST(Graphml, FindsKeysByAttrNameWhateverTheirIdsTypesAndEncoding) {
  const model::Network net = ParseGraphml(Fixture("accept-key-types.graphml"));
  ASSERT_EQ(net.VertexCount(), 2);
  EXPECT_EQ(net.PositionOf(1), (model::Position{-22, -1})) << "14.5 rounds to 14";
  // The upper extreme is reached only if 15 is taken off before the value has to fit 32 bits: the
  // centre for INT32_MAX is 2147483662, beyond the type.
  EXPECT_EQ(net.PositionOf(2), (model::Position{INT32_MAX, INT32_MIN}));
  EXPECT_EQ(net.Length(1, 2), 9) << "9.0 and 9 are one length";
  EXPECT_TRUE(net.TreeMark(1, 2)) << "the first copy is marked by the key's default";
}

// A key that names no domain is for all, as GraphML defines it.
TEST(Graphml, AKeyWithoutADomainIsForNodesAndEdges) {
  // The three keys leave out what they are for, and still w reaches the edges and px and py the
  // nodes. Node a keeps its own position though b and c have none.
  const model::Network net = ParseGraphml(
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
      "<key id=\"w\" attr.name=\"weight\" attr.type=\"long\"><default>4</default></key>\n"
      "<key id=\"px\" attr.name=\"x\"/><key id=\"py\" attr.name=\"y\"/>\n"
      "<graph edgedefault=\"undirected\">\n"
      "<node id=\"a\"><data key=\"px\">115</data><data key=\"py\">65</data></node>\n"
      "<node id=\"b\"/><node id=\"c\"/>\n"
      "<edge source=\"a\" target=\"b\"><data key=\"w\">9</data></edge>\n"
      "<edge source=\"b\" target=\"c\"/>\n"
      "</graph></graphml>\n");
  ASSERT_EQ(net.VertexCount(), 3);
  EXPECT_EQ(net.PositionOf(1), (model::Position{100, 50}));
  EXPECT_EQ(net.Length(1, 2), 9);
  EXPECT_EQ(net.Length(2, 3), 4) << "the key's default";
}

// The root is graphml in GraphML's namespace, or in none as files written by
// hand have it; another namespace's graphml is another format's.
TEST(Graphml, TheRootIsGraphmlInItsNamespaceOrInNone) {
  const std::string graph = "<graph><node id=\"a\"/></graph>";
  for (const std::string root :
       {"<graphml>", "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">",
        "<g:graphml xmlns:g=\"http://graphml.graphdrawing.org/xmlns\">"}) {
    // A prefixed root needs its whole tree prefixed, since in that document an unprefixed name is
    // in no namespace at all.
    std::string end = root.starts_with("<g:") ? "</g:graphml>" : "</graphml>";
    std::string body = root.starts_with("<g:") ? "<g:graph><g:node id=\"a\"/></g:graph>" : graph;
    EXPECT_EQ(ParseGraphml(root + body + end).VertexCount(), 1) << root;
  }
  // The name and the namespace are judged apart: graphml from another namespace quotes the
  // namespace, while another element in GraphML's namespace quotes its name with the prefix. The
  // document itself stands in the field that holds a fixture name elsewhere.
  const ExpectedRefusal cases[] = {
      {"<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://example.org/other\">" + graph +
           "</graphml>",
       Kind::ForeignNamespace, What::Line, "", "", "", 2, "http://example.org/other"},
      {"<o:graphml xmlns:o=\"http://example.org/other\">" + graph + "</o:graphml>",
       Kind::ForeignNamespace, What::Line, "", "", "", 1, "http://example.org/other"},
      {"<g:svg xmlns:g=\"http://graphml.graphdrawing.org/xmlns\"/>", Kind::NotGraphml, What::Line,
       "", "", "", 1, "g:svg"},
  };
  for (const ExpectedRefusal& want : cases) {
    formats::testing::ExpectRefusal(want, [&] { ParseGraphml(want.file); });
  }
}

// yEd gives a box; a centre too far from it is quoted by the box's
// attributes as the file writes them, never by a number worked out.
TEST(Graphml, QuotesAFarBoxAsTheFileWritesIt) {
  auto box = [](const std::string& geometry) {
    return "<graphml><key id=\"g\" for=\"node\" yfiles.type=\"nodegraphics\"/><graph>\n"
           "<node id=\"a\"><data key=\"g\"><y:ShapeNode xmlns:y=\"http://www.yworks.com/xml/"
           "graphml\"><y:Geometry " +
           geometry + "/></y:ShapeNode></data></node></graph></graphml>";
  };
  // Only the axis at fault is quoted. In the first case x + width / 2 is 2.55e308, more than a
  // double holds. In the second y + height / 2 is 2147483700, and 15 less is 2147483685, above the
  // 32-bit limit of 2147483647. Where no size is given, or one attribute is no number, the bare
  // value at fault is quoted instead.
  const std::pair<std::string, std::string> cases[] = {
      {"x=\"1.7e308\" y=\"0\" width=\"1.7e308\" height=\"30\"", "x=\"1.7e308\" width=\"1.7e308\""},
      {"x=\"0\" y=\"2147483600\" width=\"30\" height=\"200\"", "y=\"2147483600\" height=\"200\""},
      {"x=\"-1e300\" y=\"0\"", "-1e300"},
      {"x=\"0\" y=\"0\" width=\"wide\"", "wide"},
  };
  for (const auto& [geometry, quoted] : cases) {
    formats::testing::ExpectRefusal(
        {geometry, Kind::BadPosition, What::Node, "a", "", "", 2, quoted},
        [&] { ParseGraphml(box(geometry)); });
  }
  // A large box is no reason to refuse when its centre fits: 1e9 + 2e9 / 2 = 2e9, and 15 less is
  // 1999999985.
  EXPECT_EQ(ParseGraphml(box("x=\"1e9\" y=\"0\" width=\"2e9\" height=\"30\"")).PositionOf(1),
            (model::Position{1999999985, 0}));
}

// Russian files of old may be in a single-byte encoding of their own.
TEST(Graphml, ReadsSingleByteEncodings) {
  // Each byte is the Cyrillic capital A in its encoding, so the refusal must name the source by
  // the same two UTF-8 bytes, D0 90, whichever was declared. The unknown target b is there to make
  // the reader report the id it decoded.
  const std::pair<std::string, std::string> cases[] = {
      {"windows-1251", "\xC0"}, {"KOI8-R", "\xE1"}, {"ISO-8859-5", "\xB0"}};
  for (const auto& [encoding, a] : cases) {
    SCOPED_TRACE(encoding);
    formats::testing::ExpectRefusal(
        {encoding, Kind::UnknownNode, What::Edge, "", "\xD0\x90", "b", 2, "b"}, [&] {
          ParseGraphml("<?xml version=\"1.0\" encoding=\"" + encoding +
                       "\"?>\n<graphml><graph><node id=\"" + a + "\"/><edge source=\"" + a +
                       "\" target=\"b\"/></graph></graphml>");
        });
  }
  for (const std::string encoding : {"x-none", "UTF-32BE", "SHIFT_JIS"}) {
    SCOPED_TRACE(encoding);
    try {
      ParseGraphml("<?xml version=\"1.0\" encoding=\"" + encoding +
                   "\"?><graphml id=\"\x82\xA0\"/>");
      ADD_FAILURE() << "accepted";
    } catch (const model::Error& e) {
      EXPECT_EQ(e.kind(), Kind::MalformedXml);
      // Shift JIS reads as ASCII, where its first byte alone is no character.
      if (encoding != "SHIFT_JIS") {
        EXPECT_EQ(e.xmlFault(), model::XmlFault::Encoding);
      }
    }
  }
}

// UTF-8 text as `encoding` writes it.
std::string Encoded(const std::string& text, const std::string& encoding) {
  // Four output bytes for each input byte are more than the encodings used here can need, so one
  // call is enough. iconv moves the pointers and counts down what is left, hence the working copy
  // of the text and the final cut to out.size() - room.
  const iconv_t convert = iconv_open(encoding.c_str(), "UTF-8");
  EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1)) << encoding;
  std::string in = text, out(text.size() * 4, '\0');
  char* from = in.data();
  char* to = out.data();
  size_t left = in.size(), room = out.size();
  EXPECT_NE(iconv(convert, &from, &left, &to, &room), static_cast<size_t>(-1)) << encoding;
  iconv_close(convert);
  out.resize(out.size() - room);
  return out;
}

// Every byte of a node's start tag, its id's characters' inner bytes among
// them, taken in turn as the first of expat's second piece: the tag and its
// characters read as they would in one piece, and lines count on.
TEST(Graphml, ReadsAcrossTheEndOfAPieceInEveryEncoding) {
  struct Case {
    std::string encoding, bom, id;
  };
  // U+1D538 is four bytes in UTF-8 and a surrogate pair in UTF-16.
  const Case cases[] = {{"UTF-8", "", "Ж\U0001D538"},
                        {"UTF-16LE", "\xFF\xFE", "Ж\U0001D538"},
                        {"UTF-16BE", "\xFE\xFF", "Ж\U0001D538"},
                        {"windows-1251", "", "Жук"}};
  for (const Case& c : cases) {
    // iconv adds no byte order mark when the target names its byte order, so the mark is put in
    // front by hand, and the declaration then says plain UTF-16. The comment opened at the end of
    // head is closed by tag; the padding between them is comment text.
    const std::string declared = c.bom.empty() ? c.encoding : "UTF-16";
    const std::string head = c.bom + Encoded("<?xml version=\"1.0\" encoding=\"" + declared +
                                                 "\"?>\n<graphml><key id=\"w\" for=\"edge\" "
                                                 "attr.name=\"weight\"/><graph>\n<!--",
                                             c.encoding);
    const std::string pad = Encoded(" ", c.encoding);
    const std::string tag = Encoded("-->\n<node id=\"" + c.id + "\"/>", c.encoding);
    const std::string edge = "\n<node id=\"b\"/>\n<edge source=\"" + c.id +
                             "\" target=\"b\"><data key=\"w\">5</data></edge>";
    const std::string end = "\n</graph></graphml>";
    const std::string good = Encoded(edge + end, c.encoding);
    const std::string bad =
        Encoded(edge + "\n<edge source=\"b\" target=\"" + c.id + "z\"/>" + end, c.encoding);
    for (size_t cut = 0; cut < tag.size(); ++cut) {
      // Chosen so that head and padding end cut bytes short of the piece: the tag then starts at
      // kGraphmlPiece - cut, and its byte number cut opens the second piece. With cut = 0 the
      // whole tag lies in the second piece, with cut = 1 only its first byte is in the first.
      const size_t padBytes = kGraphmlPiece - head.size() - cut;
      if (padBytes % pad.size() != 0) continue;  // inside a UTF-16 unit: no file cuts there
      SCOPED_TRACE(c.encoding + ", byte " + std::to_string(cut) + " of the tag");
      std::string text = head;
      for (size_t k = 0; k < padBytes / pad.size(); ++k) text += pad;
      text += tag;
      // Stops the test if the arithmetic is off, for otherwise it could pass without a cut inside
      // the tag.
      ASSERT_EQ(text.substr(kGraphmlPiece - cut), tag);
      const model::Network read = ParseGraphml(text + good);
      EXPECT_EQ(read.VertexCount(), 2);
      EXPECT_EQ(read.Length(1, 2), 5);
      formats::testing::ExpectRefusal(
          {c.encoding, Kind::UnknownNode, What::Edge, "", "b", c.id + "z", 7, c.id + "z"},
          [&] { ParseGraphml(text + bad); });
    }
  }
}

TEST(Graphml, NamesTheElementOfEveryRefusal) {
  // After the element come its id, source, target, line and quoted text, then the clashing numbers
  // where two edges disagree. An edge without an id of its own is still known by its ends.
  // Constructs the reader does not support are placed by line alone.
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
    formats::testing::ExpectRefusal(want, [&] { ParseGraphml(Fixture(want.file)); });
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
      EXPECT_FALSE(e.text().empty());
    }
  }
}

TEST(Graphml, RefusesTheHundredthNode) {
  std::string text = "<graphml>\n<graph edgedefault=\"undirected\">\n";
  for (int k = 1; k <= 100; ++k) text += "<node id=\"v" + std::to_string(k) + "\"/>\n";
  const std::string end = "</graph>\n</graphml>\n";
  formats::testing::ExpectRefusal(
      {"100 nodes", Kind::TooManyNodes, What::Node, "v100", "", "", 102, ""},
      [&] { ParseGraphml(text + end); });
  EXPECT_EQ(ParseGraphml(text.substr(0, text.rfind("<node")) + end).VertexCount(), 99);
}

// Elements GraphML does not know are skipped however they nest, to the
// bound: the root and the graph, node and data make four of its levels.
TEST(Graphml, SkipsNestingToTheBoundAndRefusesALevelMore) {
  // The same nest is put both in the data and in the desc. Inside the data it starts one level
  // deeper, so that copy meets the bound first: kMaxXmlDepth - 4 levels of x just reach it, and
  // one more is refused.
  auto nested = [](int levels) {
    std::string deep;
    for (int k = 0; k < levels; ++k) deep += "<x>";
    for (int k = 0; k < levels; ++k) deep += "</x>";
    return "<graphml>\n<graph><node id=\"a\"><data key=\"k\">" + deep + "</data></node><desc>" +
           deep + "</desc></graph></graphml>";
  };
  EXPECT_EQ(ParseGraphml(nested(kMaxXmlDepth - 4)).VertexCount(), 1);
  formats::testing::ExpectRefusal(
      {"a level too deep", Kind::ElementsTooDeep, What::Line, "", "", "", 2, "x"},
      [&] { ParseGraphml(nested(kMaxXmlDepth - 3)); });
}

// A file just under the size a file may have (4 MiB), made of `unit` as many
// times as fit between `head` and `tail`.
std::string Filled(const std::string& head, const std::function<std::string(size_t)>& unit,
                   const std::string& tail) {
  // The tail is counted before each piece is added, so there is room left to close the document.
  // unit gets a running number to make names distinct, and it must not return an empty string, or
  // the loop would not end.
  constexpr size_t kSize = 4 * 1024 * 1024 - 64;
  std::string text = head;
  for (size_t k = 0;; ++k) {
    const std::string piece = unit(k);
    if (text.size() + piece.size() + tail.size() > kSize) break;
    text += piece;
  }
  return text + tail;
}

std::string Hex(size_t k) {
  // 16 characters hold the largest 64-bit number in hex. to_chars writes no terminator, so the
  // string is built from the two ends.
  char buffer[16];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, k, 16).ptr);
}

// Files of the largest size the program opens, each made of one construct
// an XML reader may take long or much memory over; each is refused at the
// first piece beyond what a network file needs, or read.
TEST(Graphml, RefusesWhatNoNetworkFileNeedsAtTheLargestSize) {
  const std::string graph = "<graphml><graph>";
  struct Case {
    const char* construct;
    std::string text;
    Kind kind;
    std::string quoted;
  };
  // Names of elements and attributes share one count. After graphml and graph, a0 is the third
  // name, so the first past the bound is a with the number kMaxXmlNames - 2. Where the repeated
  // element a takes a name as well, the offset is 3. Quoting that name shows that reading stopped
  // right there.
  const Case cases[] = {
      {"one element with hundreds of thousands of attributes",
       Filled(
           graph + "<node id=\"a\"", [](size_t k) { return " a" + Hex(k) + "=\"\""; },
           "/></graph></graphml>"),
       Kind::TooManyAttributes, "node"},
      {"one element declaring a namespace prefix thousands of times",
       Filled(
           graph + "<node id=\"a\"", [](size_t k) { return " xmlns:p" + Hex(k) + "=\"u\""; },
           "/></graph></graphml>"),
       Kind::TooManyAttributes, "node"},
      {"attribute list declarations",
       Filled(
           "<!DOCTYPE graphml [\n",
           [](size_t k) { return "<!ATTLIST a a" + Hex(k) + " CDATA #IMPLIED>\n"; },
           "]><graphml/>"),
       Kind::DeclarationInDoctype, "ATTLIST"},
      {"element declarations",
       Filled(
           "<!DOCTYPE graphml [\n", [](size_t k) { return "<!ELEMENT a" + Hex(k) + " ANY>\n"; },
           "]><graphml/>"),
       Kind::DeclarationInDoctype, "ELEMENT"},
      {"entity declarations",
       Filled(
           "<!DOCTYPE graphml [\n",
           [](size_t k) { return "<!ENTITY e" + Hex(k) + " \"&#38;#60;\">\n"; }, "]><graphml/>"),
       Kind::EntityDeclared, ""},
      {"elements nested each declaring a prefix",
       [&] {
         // Built by hand because each opening needs its closing tag. The elements use the prefix
         // p0, declared by the outermost, while each declares a prefix itself, so scopes would
         // pile up with the depth if the nesting were not bounded.
         std::string open, close;
         for (size_t k = 0; open.size() + close.size() < 4 * 1000 * 1000; ++k) {
           open += "<p0:x xmlns:p" + Hex(k) + "=\"u\">";
           close += "</p0:x>";
         }
         return graph + open + close + "</graph></graphml>";
       }(),
       Kind::ElementsTooDeep, "p0:x"},
      {"elements opened and never closed",
       Filled(
           "<graphml>", [](size_t) { return "<a>"; }, ""),
       Kind::ElementsTooDeep, "a"},
      {"distinct element names",
       Filled(
           graph, [](size_t k) { return "<a" + Hex(k) + "/>"; }, ""),
       Kind::TooManyNames, "a" + Hex(kMaxXmlNames - 2)},
      {"distinct attribute names over many elements",
       Filled(
           graph,
           [](size_t k) {
             // Sixty attributes a tag stay within the bound for one tag, so it is the count of
             // distinct names that ends the reading. k * 60 + j gives the second tag the numbers
             // 60 to 119, and no name comes twice.
             std::string tag = "<a";
             for (size_t j = 0; j < 60; ++j) tag += " b" + Hex(k * 60 + j) + "=\"\"";
             return tag + "/>";
           },
           ""),
       Kind::TooManyNames, "b" + Hex(kMaxXmlNames - 3)},
      {"distinct namespace prefixes",
       Filled(
           graph, [](size_t k) { return "<a xmlns:p" + Hex(k) + "=\"u\"/>"; }, ""),
       Kind::TooManyNames, "xmlns:p" + Hex(kMaxXmlNames - 3)},
      {"one node's coordinate of four million digits",
       Filled(
           "<graphml><key id=\"k\" for=\"node\" attr.name=\"x\"/><graph><node "
           "id=\"a\"><data key=\"k\">",
           [](size_t) { return "1"; }, "</data></node></graph></graphml>"),
       Kind::MissingCoordinate, "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.construct);
    // Guards the builders: a small document would be refused just the same and say nothing about
    // size.
    EXPECT_GT(c.text.size(), 3u * 1024 * 1024);
    try {
      ParseGraphml(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const model::Error& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_EQ(e.text(), c.quoted);
    }
  }
  // Constructs expat forgets as it goes are read whatever their number.
  const std::string endless[] = {
      Filled(
          graph, [](size_t) { return "<!---->"; }, "</graph></graphml>"),
      Filled(
          graph, [](size_t k) { return "<a xmlns=\"u" + Hex(k) + "\"/>"; }, "</graph></graphml>"),
      Filled(
          graph, [](size_t) { return "<a><b/></a>"; }, "</graph></graphml>"),
  };
  for (const std::string& text : endless) {
    EXPECT_GT(text.size(), 3u * 1024 * 1024);
    EXPECT_EQ(ParseGraphml(text), model::Network());
  }
  // The same constructs within the bounds are read.
  std::string attributes = "<graphml><graph><node id=\"a\"";
  // Starts at 1 because id is the first attribute: with it the tag has exactly kMaxXmlAttributes.
  for (size_t k = 1; k < kMaxXmlAttributes; ++k) attributes += " a" + Hex(k) + "=\"\"";
  EXPECT_EQ(ParseGraphml(attributes + "/></graph></graphml>").VertexCount(), 1);
  std::string names = "<graphml><graph><node id=\"a\"/>";
  // graphml, graph, node and id are names too, so the kMaxXmlNames - 5 added here make one less
  // than the bound.
  for (size_t k = 0; k + 5 < kMaxXmlNames; ++k) names += "<a" + Hex(k) + "/>";
  EXPECT_EQ(ParseGraphml(names + "</graph></graphml>").VertexCount(), 1);
}

// The count of attributes before expat reads a tag goes by markup alone:
// '=' and '>' in quoted values, comments, CDATA and instructions are text.
TEST(Graphml, CountsOnlyTheAttributesOfTags) {
  // Three times the allowed number of equals signs: counted as attributes in even one of these
  // places, they would get a good document refused.
  const std::string many(3 * kMaxXmlAttributes, '=');
  const std::string body = "<graphml><graph><node id='a" + many + ">'/></graph></graphml>";
  // The fourth document also has an apostrophe in its comment, which must not open a quoted value
  // that swallows the rest.
  const std::string documents[] = {
      body,
      "<!-- <a " + many + "> -->" + body,
      "<?pi <a " + many + ">?>" + body,
      "<!DOCTYPE graphml [ <!-- it's <a " + many + "> --> ]>" + body,
      "<graphml><graph><node id=\"a\"><data key=\"d\"><![CDATA[<a " + many +
          ">]]></data></node></graph></graphml>",
  };
  for (const std::string& document : documents) {
    SCOPED_TRACE(document);
    EXPECT_EQ(ParseGraphml(document).VertexCount(), 1);
  }
  // In UTF-16 expat finds the tag itself.
  std::string wide = "\xFF\xFE";
  std::string narrow = "<graphml a='1'";
  // With the attribute a already there, kMaxXmlAttributes more make one too many.
  for (size_t k = 0; k < kMaxXmlAttributes; ++k) narrow += " b" + Hex(k) + "='" + many + "'";
  // A zero byte after each ASCII character makes it little endian UTF-16, as the mark FF FE
  // announces.
  for (const char c : narrow + "/>") wide += std::string{c, '\0'};
  formats::testing::ExpectRefusal(
      {"a crowded tag in UTF-16", Kind::TooManyAttributes, What::Line, "", "", "", 1, "graphml"},
      [&] { ParseGraphml(wide); });
  formats::testing::ExpectRefusal(
      {"a crowded tag", Kind::TooManyAttributes, What::Line, "", "", "", 3, "y:Shape"}, [&] {
        std::string tag = "<y:Shape";
        for (size_t k = 0; k <= kMaxXmlAttributes; ++k) tag += "\n a" + Hex(k) + "=\">\"";
        ParseGraphml("<graphml>\r\n<graph>\r" + tag + "/></graph></graphml>");
      });
}

// A document type may name the root and nothing more.
TEST(Graphml, ADocumentTypeNamesTheRootAndDeclaresNothing) {
  const std::string body = "<graphml><graph><node id=\"a\"/></graph></graphml>";
  // An internal subset may be present as long as it holds only comments, instructions and space.
  for (const std::string doctype : {"<!DOCTYPE graphml>", "<!DOCTYPE graphml [ ]>",
                                    "<!DOCTYPE graphml [ <!-- a note --> <?pi?> ]>"}) {
    EXPECT_EQ(ParseGraphml(doctype + "\n" + body).VertexCount(), 1) << doctype;
  }
  const ExpectedRefusal cases[] = {
      {"<!DOCTYPE graphml [\n<!ELEMENT graphml ANY>\n]>", Kind::DeclarationInDoctype, What::Line,
       "", "", "", 2, "ELEMENT"},
      {"<!DOCTYPE graphml [\n\n<!ATTLIST graphml a CDATA 'b'>]>", Kind::DeclarationInDoctype,
       What::Line, "", "", "", 3, "ATTLIST"},
      {"<!DOCTYPE graphml [<!NOTATION n SYSTEM 'x'>]>", Kind::DeclarationInDoctype, What::Line, "",
       "", "", 1, "NOTATION"},
      // An entity wins over what comes after it.
      {"<!DOCTYPE graphml [\n<!ENTITY e 'x'>\n<!ATTLIST graphml a CDATA 'b'>]>",
       Kind::EntityDeclared, What::Line, "", "", "", 3, ""},
  };
  for (const ExpectedRefusal& want : cases) {
    formats::testing::ExpectRefusal(want, [&] { ParseGraphml(want.file + "\n" + body); });
  }
}

// Counts what opens or reads a file while it is watched.
class FileWatch {
 public:
  // Non-blocking, because Events reads until nothing is left and would otherwise wait for an event
  // that may not come. ASSERT needs a function returning void, so a constructor records a failed
  // set-up with EXPECT.
  explicit FileWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_ACCESS), 0);
  }
  ~FileWatch() { close(fd_); }
  // Reading drains the queue, so each call reports what happened since the previous one. Only zero
  // or not zero is meaningful to the tests; the exact number depends on how the file was read.
  int Events() const {
    alignas(inotify_event) char buffer[4096];
    int events = 0;
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        ++events;
        // A record is the fixed header plus len bytes of name, so the step has to include both.
        p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len;
      }
    }
    return events;
  }

 private:
  int fd_;
};

TEST(Graphml, AnExternalEntityIsRefusedAndNothingOutsideTheFileIsRead) {
  // mkdtemp writes the chosen name into this array, so it must be writable and end in six X.
  char pattern[] = "/tmp/rebrovik-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string scratch = pattern;
  const std::string secret = scratch + "/secret.txt";
  // The temporary stream is closed at the end of the statement, before a watch is set. 42 is a
  // good length, so a reader that did fetch the file could accept the document, and the test would
  // fail.
  std::ofstream(secret) << "42";
  const std::string uri = "file://" + secret;
  const std::string body =
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
      "<key id=\"w\" for=\"edge\" attr.name=\"weight\"/>\n"
      "<graph edgedefault=\"undirected\"><node id=\"a\"/><node id=\"b\"/>\n"
      "<edge source=\"a\" target=\"b\"><data key=\"w\">&secret;</data></edge>\n"
      "</graph></graphml>\n";
  // The four ways in are a general entity by URI, one by plain path, a parameter entity used
  // inside the subset, and an external subset.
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
    // Set anew for each document before parsing, so that an event can be laid to this document
    // alone.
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
  // With the reference, 8 characters, replaced by a plain 5, the outside subset is the only thing
  // left to refuse.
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
  EXPECT_EQ(formats::ReadFileText(secret), "42");
  EXPECT_GT(watch.Events(), 0);
  std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace formats

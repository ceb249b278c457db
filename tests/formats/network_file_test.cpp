/*
 * Pins the text form of a network from both sides. FormatNetwork turns a model::Network into
 * lines, ParseNetwork turns text into plain NetworkData, and model::NetworkFromData builds a
 * network from that data; the round trip joins all three. Two parameter tables feed the parser
 * text it must accept or refuse. A refusal is a thrown model::Error, compared field by field and
 * not by its wording.
 */
#include "formats/network_file.h"

#include <gtest/gtest.h>

#include "tests/model/network_print.h"
#include "tests/model/networks.h"

namespace formats {

void PrintTo(const model::NetworkData& d, std::ostream* os) {
  for (const auto& v : d.vertices) *os << "(" << v.position.left << "," << v.position.top << ")";
  for (const auto& p : d.pairs) *os << " " << +p.from << "-" << +p.to << "=" << p.length;
}

namespace {

model::NetworkData Data(std::vector<model::NetworkData::Vertex> v,
                        std::vector<model::NetworkData::Pair> p = {}) {
  return {std::move(v), std::move(p), {}};
}

using model::testing::Built;
using model::testing::ThreeVertexExample;
using model::testing::VertexLines;

TEST(NetworkFile, WritesTheExampleByteForByte) {
  EXPECT_EQ(FormatNetwork(ThreeVertexExample()),
            "1 100 50\r\n2 250 80 1 7\r\n3 180 200 1 4 2 12\r\n");
  EXPECT_EQ(FormatNetwork(model::Network()), "");
}

// Lengths 0 and -9 leave nothing in the text, and neither does 3-3, although 8 is positive. Only
// 3-2 is left, with the largest signed 32-bit length.
TEST(NetworkFile, WritesOnlyPositiveLengthsAndSignedPositions) {
  // Marks are not part of the file.
  const model::Network net =
      Built({{-15, -3}, {0, 700}, {5, 5}}, {{1, 2, 0}, {3, 1, -9}, {3, 2, 2147483647}, {3, 3, 8}},
            {{1, 2}});
  EXPECT_EQ(FormatNetwork(net), "1 -15 -3\r\n2 0 700\r\n3 5 5 2 2147483647\r\n");
}

TEST(NetworkFile, WritesSlotsInTheirCurrentOrder) {
  model::Network net = ThreeVertexExample();
  // The last vertex, at 180,200, moves into the freed slot 1. Path 2-3 of length 12 so becomes
  // 2-1, and lengths 7 and 4 go with the deleted vertex.
  net.DeleteVertex(1);
  EXPECT_EQ(FormatNetwork(net), "1 180 200\r\n2 250 80 1 12\r\n");
}

TEST(NetworkFile, SaveThenLoadGivesTheSameNetwork) {
  model::Network net = ThreeVertexExample();
  net.AddVertex({-40, 900});
  net.SetLength(4, 2, 1);
  net.MarkPath(4, 2);
  const model::Network loaded = model::NetworkFromData(ParseNetwork(FormatNetwork(net)));
  EXPECT_FALSE(loaded.HasTreeMarks());
  // Marks are not saved, so the source must drop the one set above before the two networks can be
  // compared as wholes.
  net.ClearTreeMarks();
  EXPECT_EQ(loaded, net);
}

// Pairs apply in order and set both directions: 1-2 is first 9, then the pair 2-1 makes it 6
// either way round.
TEST(NetworkFile, NetworkFromDataPutsLineKInSlotK) {
  const model::Network net = model::NetworkFromData(
      Data({{5, 6}, {-7, 8}, {9, 10}}, {{1, 2, 9}, {1, 1, 3}, {2, 1, 6}, {3, 1, -2}}));
  ASSERT_EQ(net.VertexCount(), 3);
  EXPECT_EQ(net.PositionOf(1), (model::Position{5, 6}));
  EXPECT_EQ(net.PositionOf(2), (model::Position{-7, 8}));
  EXPECT_EQ(net.PositionOf(3), (model::Position{9, 10}));
  EXPECT_EQ(net.Length(1, 2), 6) << "the later pair wins";
  EXPECT_EQ(net.Length(2, 1), 6);
  EXPECT_EQ(net.Length(1, 1), 0) << "a vertex has no path to itself";
  EXPECT_EQ(net.Length(3, 1), -2) << "kept as read; drawn and saved as no path";
  EXPECT_EQ(net.Length(2, 3), 0);
  EXPECT_FALSE(net.HasTreeMarks());
  EXPECT_TRUE(model::NetworkFromData(Data({})).Empty());
}

struct GoodCase {
  const char* name;
  std::string text;
  model::NetworkData expected;
};

class GoodFiles : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodFiles, Read) { EXPECT_EQ(ParseNetwork(GetParam().text), GetParam().expected); }

const model::NetworkData kTwo = Data({{1, 2}, {3, 4}}, {{2, 1, 5}});

INSTANTIATE_TEST_SUITE_P(
    Variants, GoodFiles,
    ::testing::Values(
        GoodCase{"CrLf", "1 1 2\r\n2 3 4 1 5\r\n", kTwo},
        GoodCase{"Lf", "1 1 2\n2 3 4 1 5\n", kTwo}, GoodCase{"Cr", "1 1 2\r2 3 4 1 5\r", kTwo},
        GoodCase{"NoFinalLineEnd", "1 1 2\r\n2 3 4 1 5", kTwo},
        GoodCase{"TrailingSpace", "1 1 2 \r\n2 3 4 1 5 \r\n", kTwo},
        GoodCase{"NulEndsTheText", std::string("1 1 2\r\n2 3 4 1 5\r\n\0garbage", 24), kTwo},
        GoodCase{"LabelIsNeverRead", "x 1 2\r\nSeven 3 4 1 5\r\n", kTwo},
        GoodCase{"OneTokenSetsTop", "17\r\n", Data({{0, 17}})},
        GoodCase{"TwoTokensSetTop", "1 -8\r\n", Data({{0, -8}})}, GoodCase{"Empty", "", Data({})},
        GoodCase{"PairsInAnyDirectionAndOverwritten", "1 0 0 2 9 1 3\r\n2 0 0 1 6\r\n",
                 Data({{0, 0}, {0, 0}}, {{1, 2, 9}, {1, 1, 3}, {2, 1, 6}})},
        GoodCase{"NonPositiveLengthsKept", "1 0 0\r\n2 0 0 1 0 1 -4\r\n",
                 Data({{0, 0}, {0, 0}}, {{2, 1, 0}, {2, 1, -4}})},
        GoodCase{"LongTokens", "1 " + std::string(300, '0') + "42 7\r\n", Data({{42, 7}})}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::string text;
  model::Error::Kind kind;
  std::string badText;  // NotAnInteger
  // A case sets only the values its kind carries. The others are compared as 0, so an error that
  // fills an unrelated field fails too.
  int line = 0, partner = 0, vertexCount = 0;
};

class BadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFiles, AreRefusedWithWhatIsWrong) {
  const BadCase& c = GetParam();
  try {
    ParseNetwork(c.text);
    FAIL() << "accepted";
  } catch (const model::Error& e) {
    EXPECT_EQ(e.kind(), c.kind);
    EXPECT_EQ(e.text(), c.badText);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.partner(), c.partner);
    EXPECT_EQ(e.vertexCount(), c.vertexCount);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(
        BadCase{"TwoSpaces", "1  1 2\r\n", model::Error::Kind::NotAnInteger, ""},
        BadCase{"PartnerWithoutLength", "1 1 2\r\n2 3 4 1\r\n", model::Error::Kind::NotAnInteger,
                ""},
        BadCase{"EmptyLine", "1 1 2\r\n\r\n2 3 4\r\n", model::Error::Kind::NotAnInteger, ""},
        BadCase{"EmptyLastLine", "1 1 2\r\n\r\n", model::Error::Kind::NotAnInteger, ""},
        BadCase{"NotANumber", "1 1 2\r\n2 3 x4\r\n", model::Error::Kind::NotAnInteger, "x4"},
        BadCase{"TabIsPartOfAToken", "1 1\t2\r\n", model::Error::Kind::NotAnInteger, "1\t2"},
        BadCase{"TooBig", "1 1 2147483648\r\n", model::Error::Kind::NotAnInteger, "2147483648"},
        BadCase{"TooManyLines", VertexLines(100, {0, 0}), model::Error::Kind::TooManyVertices, "",
                100},
        BadCase{"FarTooManyLines", VertexLines(250, {0, 0}), model::Error::Kind::TooManyVertices,
                "", 100},
        BadCase{"PartnerAboveTheLines", "1 0 0\r\n2 0 0 3 5\r\n", model::Error::Kind::NoSuchPartner,
                "", 2, 3, 2},
        BadCase{"PartnerZero", "1 0 0 0 5\r\n", model::Error::Kind::NoSuchPartner, "", 1, 0, 1},
        BadCase{"PartnerFarOut", "1 0 0 -2147483648 5\r\n", model::Error::Kind::NoSuchPartner, "",
                1, INT32_MIN, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkFile, NinetyNineLinesAreFine) {
  EXPECT_EQ(ParseNetwork(VertexLines(99, {0, 0})).vertices.size(), 99u);
}

}  // namespace
}  // namespace formats

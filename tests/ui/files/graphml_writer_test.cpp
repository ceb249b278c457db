// The GraphML writer, written by hand, gives the bytes Qt's XML stream writer
// gave, which other tools have read since the first export.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include "formats/graphml.h"
#include "model/client_area.h"
#include "tests/formats/format_testing.h"
#include "tests/model/networks.h"

namespace ui {
namespace {

// Checks formats::FormatGraphml against Qt itself: QtGraphml writes a network with
// QXmlStreamWriter, and the test compares the two results as whole strings, so indentation,
// attribute order and line ends count as much as the data. The document goes out strictly in
// order: the key declarations, then a node per slot, then an edge per path. WriteKey and WriteData
// write the repeated elements, and the names given to both must match, since a data element refers
// to a key by its id.
const QString kGraphmlNs = QStringLiteral("http://graphml.graphdrawing.org/xmlns");

// The name serves as both id and attr.name. A boolean key gets a default child; a key of another
// type has no content, so Qt closes it as an empty element.
void WriteKey(QXmlStreamWriter& xml, const QString& name, const QString& domain,
              const QString& type) {
  xml.writeStartElement(QStringLiteral("key"));
  xml.writeAttribute(QStringLiteral("id"), name);
  xml.writeAttribute(QStringLiteral("for"), domain);
  xml.writeAttribute(QStringLiteral("attr.name"), name);
  xml.writeAttribute(QStringLiteral("attr.type"), type);
  if (type == QLatin1String("boolean")) {
    xml.writeTextElement(QStringLiteral("default"), QStringLiteral("false"));
  }
  xml.writeEndElement();
}

void WriteData(QXmlStreamWriter& xml, const QString& key, const QString& value) {
  xml.writeStartElement(QStringLiteral("data"));
  xml.writeAttribute(QStringLiteral("key"), key);
  xml.writeCharacters(value);
  xml.writeEndElement();
}

// The network as Qt's stream writer lays it out.
std::string QtGraphml(const model::Network& network) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  // Declared before the root starts, the namespace becomes the root's own xmlns attribute;
  // otherwise the writer would make up a prefix for graphml.
  xml.writeDefaultNamespace(kGraphmlNs);
  xml.writeStartElement(kGraphmlNs, QStringLiteral("graphml"));
  const QString node = QStringLiteral("node"), edge = QStringLiteral("edge");
  WriteKey(xml, QStringLiteral("label"), node, QStringLiteral("int"));
  WriteKey(xml, QStringLiteral("x"), node, QStringLiteral("double"));
  WriteKey(xml, QStringLiteral("y"), node, QStringLiteral("double"));
  WriteKey(xml, QStringLiteral("weight"), edge, QStringLiteral("long"));
  WriteKey(xml, QStringLiteral("tree"), edge, QStringLiteral("boolean"));
  xml.writeStartElement(QStringLiteral("graph"));
  xml.writeAttribute(QStringLiteral("id"), QStringLiteral("G"));
  xml.writeAttribute(QStringLiteral("edgedefault"), QStringLiteral("undirected"));
  auto nodeId = [](model::Slot s) { return u'n' + QString::number(int{s}); };
  for (const model::Slot s : network.Slots()) {
    const model::Position p = network.PositionOf(s);
    xml.writeStartElement(node);
    xml.writeAttribute(QStringLiteral("id"), nodeId(s));
    WriteData(xml, QStringLiteral("label"), QString::number(int{s}));
    WriteData(xml, QStringLiteral("x"), QString::fromStdString(model::CentreText(p.left)));
    WriteData(xml, QStringLiteral("y"), QString::fromStdString(model::CentreText(p.top)));
    xml.writeEndElement();
  }
  int edges = 0;
  for (const model::PathRef p : network.Paths()) {
    xml.writeStartElement(edge);
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("e%1").arg(++edges));
    xml.writeAttribute(QStringLiteral("source"), nodeId(p.lower));
    xml.writeAttribute(QStringLiteral("target"), nodeId(p.higher));
    WriteData(xml, QStringLiteral("weight"), QString::number(p.length));
    WriteData(xml, QStringLiteral("tree"),
              p.marked ? QStringLiteral("true") : QStringLiteral("false"));
    xml.writeEndElement();
  }
  xml.writeEndDocument();
  return bytes.toStdString();
}

TEST(GraphmlWriter, GivesTheBytesOfQtsStreamWriter) {
  EXPECT_EQ(formats::FormatGraphml(model::Network()), QtGraphml(model::Network()));
  // A corner at both ends of the 32-bit range, and no paths: a centre 15 below INT32_MAX no longer
  // fits in 32 bits.
  const model::Network lone = model::testing::Built({{INT32_MIN, INT32_MAX}}, {});
  EXPECT_EQ(formats::FormatGraphml(lone), QtGraphml(lone));
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    // The second argument stays within 1 to 99: seed 1 gives 14, seed 8 gives 6 (104 % 99 + 1).
    const model::Network net =
        formats::testing::RandomNetwork(seed, static_cast<int>(seed * 13 % 99) + 1);
    EXPECT_EQ(formats::FormatGraphml(net), QtGraphml(net)) << "seed " << seed;
  }
  model::Network complete;
  for (int k = 0; k < model::kMaxSlots; ++k) complete.AddVertex({k * 7 - 15, 447 - k * 4});
  for (const model::Slot a : complete.Slots()) {
    for (const model::Slot b : complete.Slots()) {
      // Takes each pair once. Lengths stay near the upper limit and differ from pair to pair: 1
      // and 2 get 2147483647 - 100 - 2 = 2147483545.
      if (a < b) complete.SetLength(a, b, INT32_MAX - a * 100 - b);
    }
  }
  // One marked path among the rest puts both true and false into the tree data.
  complete.MarkPath(1, 99);
  EXPECT_EQ(formats::FormatGraphml(complete), QtGraphml(complete));
}

}  // namespace
}  // namespace ui

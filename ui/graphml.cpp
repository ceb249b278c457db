/*
 * Converts a network to GraphML text and back. Writing declares the data keys first, then the
 * nodes and edges that refer to them. Reading is a single forward pass: a method that reads an
 * element starts with the stream on its start tag and leaves it on the matching end tag, which
 * keeps the nested loops in step. Key declarations fill a map and a set of defaults, so a key must
 * stand before the graph that uses it. Nodes and edges gather in a ForeignGraph, which makes the
 * network once the whole text has been read.
 */
#include "ui/graphml.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <charconv>
#include <optional>

#include "model/client_area.h"
#include "model/errors.h"
#include "model/foreign_graph.h"

namespace ui {

namespace {

const QString kGraphmlNs = QStringLiteral("http://graphml.graphdrawing.org/xmlns");

// The name serves as both id and attr.name, so data elements can refer to a key by the same word.
// A boolean key also declares false as its default.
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

}  // namespace

std::string FormatGraphml(const model::Network& network) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  // The default namespace is declared before the root is opened, so that it lands on the root
  // without a prefix; the elements inside inherit it.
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
  // Shared by nodes and edges so that the references match: slot 7 is "n7" in both, while its
  // label is plain "7".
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
  // Edge ids follow the order of the paths and start at e1, as the counter is raised before use.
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
  // Also closes the graph and graphml elements, which are still open here.
  xml.writeEndDocument();
  return bytes.toStdString();
}

namespace {

using Kind = model::Error::Kind;
using model::Place;

class Reader {
 public:
  // fromRawData does not copy, so the caller's bytes must outlive the reader.
  explicit Reader(std::string_view bytes)
      : xml_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))) {}

  model::Network Read() {
    // Passes over the prolog, such as the XML declaration and comments, up to the root element.
    while (Next() != QXmlStreamReader::StartElement) {
      if (xml_.atEnd()) throw Malformed();
    }
    if (xml_.name() != QLatin1String("graphml")) {
      throw model::Error::Foreign(Kind::NotGraphml, LinePlace(),
                                  xml_.qualifiedName().toString().toStdString());
    }
    // Just one graph directly under the root is accepted: a second one throws as soon as it is
    // met, a missing one after the end of the file.
    bool graph = false;
    while (NextChild()) {
      if (Is("key")) {
        ReadKey();
      } else if (Is("graph")) {
        if (graph) throw model::Error::Foreign(Kind::SeveralGraphs, LinePlace());
        graph = true;
        ReadGraph();
      } else {
        Skip();
      }
    }
    while (!xml_.atEnd()) Next();
    // By now the text after the root has been read too, so broken markup there is reported before
    // a missing graph.
    if (!graph) throw model::Error::Foreign(Kind::NoGraph, {});
    return graph_.ToNetwork();
  }

 private:
  // The values index defaults_, so kRoles must stay one above the last of them: Graphics is 5,
  // hence 6.
  enum class Role : std::uint8_t { None, X, Y, Weight, Tree, Graphics };
  static constexpr int kRoles = 6;

  // Every token passes here, so no document type with entities or an
  // external subset, and no entity reference, gets by wherever it stands.
  QXmlStreamReader::TokenType Next() {
    // A document type passes if it lists no entities, has no system or public identifier and does
    // not contain "<!ENTITY" in its text.
    const QXmlStreamReader::TokenType token = xml_.readNext();
    if (token == QXmlStreamReader::Invalid) throw Malformed();
    // An external subset is an external entity too, whatever it declares.
    if (token == QXmlStreamReader::EntityReference ||
        (token == QXmlStreamReader::DTD &&
         (!xml_.entityDeclarations().isEmpty() || !xml_.dtdSystemId().isEmpty() ||
          !xml_.dtdPublicId().isEmpty() || xml_.text().contains(QLatin1String("<!ENTITY"))))) {
      throw model::Error::Foreign(Kind::EntityDeclared, LinePlace());
    }
    return token;
  }

  // Moves to the next child of the current element; false at its end.
  bool NextChild() {
    // Text and comments between children are passed over. After true the caller must consume the
    // child through its end tag, or that tag would be taken for the end of the parent.
    for (;;) {
      switch (Next()) {
        case QXmlStreamReader::StartElement:
          return true;
        case QXmlStreamReader::EndElement:
          return false;
        case QXmlStreamReader::EndDocument:
          throw Malformed();
        default:
          break;
      }
    }
  }

  // Past the current element's end, without recursion: nesting is the
  // file's to choose.
  void Skip() {
    // Each start tag adds one and each end tag takes one away. On <a><b/></a>, standing at a,
    // depth goes 0, 1, 0, -1, and the loop stops at the end of a.
    for (int depth = 0; depth >= 0;) depth += NextChild() ? 1 : -1;
  }

  // All the text inside the current element.
  std::string Text() {
    QString text;
    // Depth counts the nested elements still open, and the test sees its value before the
    // decrement, so it is the element's own end that returns. Nested text is joined in: 1<b>2</b>
    // gives "12".
    for (int depth = 0;;) {
      switch (Next()) {
        case QXmlStreamReader::StartElement:
          ++depth;
          break;
        case QXmlStreamReader::EndElement:
          if (depth-- == 0) return text.toStdString();
          break;
        case QXmlStreamReader::Characters:
          text += xml_.text();
          break;
        case QXmlStreamReader::EndDocument:
          throw Malformed();
        default:
          break;
      }
    }
  }

  // Elements without a namespace are accepted as GraphML, so a file that omits xmlns can be read;
  // one of the same name in another namespace is not matched.
  bool Is(const char* name) const {
    return xml_.name() == QLatin1String(name) &&
           (xml_.namespaceUri().isEmpty() || xml_.namespaceUri() == kGraphmlNs);
  }

  QString Attribute(const char* name) const {
    return xml_.attributes().value(QLatin1String(name)).toString();
  }

  int Line() const { return static_cast<int>(xml_.lineNumber()); }
  Place LinePlace() const { return {Place::What::Line, {}, {}, {}, Line()}; }

  model::Error Malformed() const {
    return model::Error::Foreign(Kind::MalformedXml, LinePlace(), xml_.errorString().toStdString());
  }

  void ReadKey() {
    const QString domain = Attribute("for");
    const QString name = Attribute("attr.name");
    const bool nodes = domain == QLatin1String("node") || domain == QLatin1String("all");
    const bool edges = domain == QLatin1String("edge") || domain == QLatin1String("all");
    // Later tests override earlier ones, so a node key marked as nodegraphics becomes Graphics
    // whatever its name. The domain counts as well: a key named x declared for edges stays None.
    Role role = Role::None;
    if (nodes && name == QLatin1String("x")) role = Role::X;
    if (nodes && name == QLatin1String("y")) role = Role::Y;
    if (edges && name == QLatin1String("weight")) role = Role::Weight;
    if (edges && name == QLatin1String("tree")) role = Role::Tree;
    if (nodes && Attribute("yfiles.type") == QLatin1String("nodegraphics")) role = Role::Graphics;
    // Keys without a role are stored too, and their data is skipped like that of unknown keys. A
    // repeated id takes the newer role.
    keys_.insert(Attribute("id"), role);
    while (NextChild()) {
      if (Is("default")) {
        // The text is read before the role is looked at, since the element must be consumed even
        // if its value is dropped. Defaults belong to a role and not to a key id, and the first
        // one given for a role stays.
        std::string value = Text();
        std::optional<std::string>& slot = defaults_[static_cast<int>(role)];
        if (role != Role::None && role != Role::Graphics && !slot) slot = std::move(value);
      } else {
        Skip();
      }
    }
  }

  void ReadGraph() {
    // Read before the loop, while the stream still stands on the graph's start tag. Anything but
    // "directed", a missing attribute included, counts as undirected.
    graph_.SetDirected(Attribute("edgedefault") == QLatin1String("directed"));
    while (NextChild()) {
      if (Is("node")) {
        ReadNode();
      } else if (Is("edge")) {
        ReadEdge();
      } else if (Is("hyperedge")) {
        throw model::Error::Foreign(Kind::Unsupported, LinePlace(), "hyperedge");
      } else {
        Skip();
      }
    }
  }

  Role DataRole() const {
    const auto key = keys_.constFind(Attribute("key"));
    return key == keys_.cend() ? Role::None : *key;
  }

  // Refuses a second value for the same field, such as two x entries in one node. Defaults are
  // filled in after the children, so they never count as a repeat.
  void SetOnce(std::optional<std::string>& field, const Place& place, std::string_view key) {
    if (field) throw model::Error::Foreign(Kind::RepeatedKey, place, key);
    field = Text();
  }

  std::optional<std::string> Default(Role role) const { return defaults_[static_cast<int>(role)]; }

  void ReadNode() {
    // Copied now because the stream's attributes are those of the current start tag and are gone
    // once the children are read. The line is taken here for the same reason, so errors point to
    // where the node begins.
    const QXmlStreamAttributes attributes = xml_.attributes();
    model::ForeignGraph::Node node;
    node.line = Line();
    if (!attributes.hasAttribute(QLatin1String("id"))) {
      throw model::Error::Foreign(Kind::MissingId, {Place::What::Node, {}, {}, {}, node.line},
                                  "id");
    }
    node.id = attributes.value(QLatin1String("id")).toString().toStdString();
    const Place place{Place::What::Node, node.id, {}, {}, node.line};
    model::ForeignGraph::Centre data;
    // A position may come from the x and y data, from the graphics, or from both, so the two are
    // collected apart.
    std::optional<model::ForeignGraph::Centre> geometry;
    while (NextChild()) {
      if (Is("graph")) throw model::Error::Foreign(Kind::Unsupported, LinePlace(), "graph");
      if (!Is("data")) {
        Skip();
        continue;
      }
      switch (DataRole()) {
        case Role::X:
          SetOnce(data.x, place, "x");
          break;
        case Role::Y:
          SetOnce(data.y, place, "y");
          break;
        case Role::Graphics:
          ReadGraphics(geometry, place);
          break;
        default:
          Skip();
      }
    }
    // Each coordinate falls back to its own default, so a node may take x from its data and y from
    // the key. Without data or defaults this source adds no centre.
    if (!data.x) data.x = Default(Role::X);
    if (!data.y) data.y = Default(Role::Y);
    // The centre from data goes in ahead of the one from graphics, and a lone x or y is passed on
    // with the other left unset.
    if (data.x || data.y) node.centres.push_back(data);
    if (geometry) node.centres.push_back(*geometry);
    graph_.AddNode(node);
  }

  // The centre of the first y:Geometry in yEd's graphics of a node.
  void ReadGraphics(std::optional<model::ForeignGraph::Centre>& centre, const Place& place) {
    for (int depth = 0;;) {
      switch (Next()) {
        case QXmlStreamReader::StartElement:
          ++depth;
          // The local name alone is compared, so the prefix does not matter. GeometryCentre reads
          // attributes and does not move the stream, so the depth count stays right; a centre
          // already found is kept.
          if (xml_.name() == QLatin1String("Geometry") && !centre) centre = GeometryCentre(place);
          break;
        case QXmlStreamReader::EndElement:
          if (depth-- == 0) return;
          break;
        case QXmlStreamReader::EndDocument:
          throw Malformed();
        default:
          break;
      }
    }
  }

  model::ForeignGraph::Centre GeometryCentre(const Place& place) const {
    auto number = [&](const char* name, bool required) -> std::optional<double> {
      const QStringView text = xml_.attributes().value(QLatin1String(name));
      // An absent width or height counts as 0, which makes the corner itself the centre; an absent
      // x or y is an error.
      if (text.isNull()) {
        if (required) throw model::Error::Foreign(Kind::MissingCoordinate, place, name);
        return 0.0;
      }
      const std::string written = text.toString().toStdString();
      const std::optional<double> value = model::ParseReal(written);
      if (!value) throw model::Error::Foreign(Kind::BadPosition, place, written);
      return value;
    };
    // The geometry gives a corner and a size, so half the size is added: x 100 with width 30 gives
    // 115.
    const double x = *number("x", true) + *number("width", false) / 2;
    const double y = *number("y", true) + *number("height", false) / 2;
    // Turned back into text because a centre holds text, as it does when it comes from data
    // elements.
    return {Written(x), Written(y)};
  }

  // The shortest text that reads back as the same double.
  static std::string Written(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    // to_chars writes no terminating zero; the string ends at the returned pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }

  void ReadEdge() {
    const QXmlStreamAttributes attributes = xml_.attributes();
    model::ForeignGraph::Edge edge;
    edge.line = Line();
    edge.id = attributes.value(QLatin1String("id")).toString().toStdString();
    edge.source = attributes.value(QLatin1String("source")).toString().toStdString();
    edge.target = attributes.value(QLatin1String("target")).toString().toStdString();
    // Built before the ends are checked, so an error about a missing target can still name the
    // source and the edge's id.
    const Place place{Place::What::Edge, edge.id, edge.source, edge.target, edge.line};
    for (const char* end : {"source", "target"}) {
      if (!attributes.hasAttribute(QLatin1String(end))) {
        throw model::Error::Foreign(Kind::MissingId, place, end);
      }
    }
    const QStringView directed = attributes.value(QLatin1String("directed"));
    // Left unset when the attribute is absent, which keeps "not stated" apart from a stated false.
    // Any value other than "true" counts as false.
    if (!directed.isNull()) edge.directed = directed == QLatin1String("true");
    while (NextChild()) {
      if (!Is("data")) {
        Skip();
        continue;
      }
      switch (DataRole()) {
        case Role::Weight:
          SetOnce(edge.length, place, "weight");
          break;
        case Role::Tree:
          SetOnce(edge.tree, place, "tree");
          break;
        default:
          Skip();
      }
    }
    // An edge without a weight or tree entry takes the key's default; if there is none, the field
    // stays empty for graph_ to deal with.
    if (!edge.length) edge.length = Default(Role::Weight);
    if (!edge.tree) edge.tree = Default(Role::Tree);
    graph_.AddEdge(std::move(edge));
  }

  QXmlStreamReader xml_;
  QHash<QString, Role> keys_;
  // Indexed by Role; the entries for None and Graphics are never filled.
  std::optional<std::string> defaults_[kRoles];
  model::ForeignGraph graph_;
};

}  // namespace

// The temporary reader lives until Read returns, so the bytes it borrows are needed no longer than
// this call.
model::Network ParseGraphml(std::string_view bytes) { return Reader(bytes).Read(); }

}  // namespace ui

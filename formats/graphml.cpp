#include "formats/graphml.h"

#include <expat.h>
#include <iconv.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "formats/foreign_graph.h"
#include "model/client_area.h"
#include "model/errors.h"

namespace formats {

namespace {

constexpr std::string_view kGraphmlNs = "http://graphml.graphdrawing.org/xmlns";

// The writer's words are numbers and names of our own, none needing escapes.
void Key(std::string& out, std::string_view name, std::string_view domain, std::string_view type) {
  out.append("  <key id=\"").append(name).append("\" for=\"").append(domain);
  out.append("\" attr.name=\"").append(name).append("\" attr.type=\"").append(type);
  out.append(type == "boolean" ? "\">\n    <default>false</default>\n  </key>\n" : "\"/>\n");
}

void Data(std::string& out, std::string_view key, std::string_view value) {
  out.append("      <data key=\"").append(key).append("\">").append(value).append("</data>\n");
}

}  // namespace

std::string FormatGraphml(const model::Network& network) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n";
  Key(out, "label", "node", "int");
  Key(out, "x", "node", "double");
  Key(out, "y", "node", "double");
  Key(out, "weight", "edge", "long");
  Key(out, "tree", "edge", "boolean");
  out += "  <graph id=\"G\" edgedefault=\"undirected\"";
  if (network.VertexCount() == 0) {
    out += "/>\n</graphml>\n";
    return out;
  }
  out += ">\n";
  for (const model::Slot s : network.Slots()) {
    const model::Position p = network.PositionOf(s);
    const std::string k = std::to_string(s);
    out.append("    <node id=\"n").append(k).append("\">\n");
    Data(out, "label", k);
    Data(out, "x", model::CentreText(p.left));
    Data(out, "y", model::CentreText(p.top));
    out += "    </node>\n";
  }
  int edges = 0;
  for (const model::PathRef p : network.Paths()) {
    out.append("    <edge id=\"e").append(std::to_string(++edges));
    out.append("\" source=\"n").append(std::to_string(p.lower));
    out.append("\" target=\"n").append(std::to_string(p.higher)).append("\">\n");
    Data(out, "weight", std::to_string(p.length));
    Data(out, "tree", p.marked ? "true" : "false");
    out += "    </edge>\n";
  }
  out += "  </graph>\n</graphml>\n";
  return out;
}

namespace {

using Kind = model::Error::Kind;

// Between a name's namespace, local part and prefix: XML allows no control
// character in a name or a namespace, so it never stands in either.
constexpr char kSeparator = '\x1F';

// An element's or attribute's name as expat gives it with namespace triplets.
struct Name {
  std::string_view ns, local, prefix;

  explicit Name(std::string_view triplet) {
    const size_t first = triplet.find(kSeparator);
    if (first == std::string_view::npos) {
      local = triplet;
      return;
    }
    ns = triplet.substr(0, first);
    local = triplet.substr(first + 1);
    const size_t second = local.find(kSeparator);
    if (second != std::string_view::npos) {
      prefix = local.substr(second + 1);
      local = local.substr(0, second);
    }
  }

  std::string Qualified() const {
    return prefix.empty() ? std::string(local) : std::string(prefix) + ":" + std::string(local);
  }
  // GraphML's own element; files written by hand often leave out the namespace.
  bool Is(std::string_view name) const { return local == name && (ns.empty() || ns == kGraphmlNs); }
};

// An element's attributes as expat lists them: name, value, ..., null.
class Attributes {
 public:
  explicit Attributes(const XML_Char** list) : list_(list) {}
  // Only unprefixed names are asked for; a prefixed one carries a separator.
  const char* Find(std::string_view name) const {
    for (const XML_Char** a = list_; *a != nullptr; a += 2) {
      if (name == *a) return a[1];
    }
    return nullptr;
  }
  std::string Value(std::string_view name) const {
    const char* value = Find(name);
    return value == nullptr ? std::string() : std::string(value);
  }
  int Count() const {
    int count = 0;
    for (const XML_Char** a = list_; *a != nullptr; a += 2) ++count;
    return count;
  }

 private:
  const XML_Char** list_;
};

model::XmlFault FaultOf(XML_Error code) {
  switch (code) {
    case XML_ERROR_SYNTAX:
    case XML_ERROR_INVALID_TOKEN:
      return model::XmlFault::Syntax;
    case XML_ERROR_NO_ELEMENTS:
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      return model::XmlFault::Truncated;
    case XML_ERROR_TAG_MISMATCH:
      return model::XmlFault::MismatchedTag;
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
      return model::XmlFault::DuplicateAttribute;
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
      return model::XmlFault::AfterRoot;
    case XML_ERROR_UNDEFINED_ENTITY:
      return model::XmlFault::UndefinedEntity;
    case XML_ERROR_BAD_CHAR_REF:
      return model::XmlFault::BadCharacter;
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING:
      return model::XmlFault::Encoding;
    case XML_ERROR_UNBOUND_PREFIX:
      return model::XmlFault::UnboundPrefix;
    case XML_ERROR_UNDECLARING_PREFIX:
    case XML_ERROR_RESERVED_PREFIX_XML:
    case XML_ERROR_RESERVED_PREFIX_XMLNS:
    case XML_ERROR_RESERVED_NAMESPACE_URI:
      return model::XmlFault::ReservedName;
    case XML_ERROR_MISPLACED_XML_PI:
    case XML_ERROR_XML_DECL:
      return model::XmlFault::Declaration;
    default:
      return model::XmlFault::Other;
  }
}

// The first start tag with more than kMaxXmlAttributes attributes, found
// before expat reads the text: expat lays out every attribute of a tag, at
// about a hundred bytes each, before it reports the tag. Exact for a
// well-formed document in an encoding that writes markup in ASCII; in a
// malformed one it may find a tag expat would not get to, which is refused
// either way. UTF-16 is left to expat, whose tables then grow by less than
// half as much for each byte of the file.
std::optional<size_t> CrowdedTag(std::string_view text) {
  if (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0' || text.starts_with("\xFE\xFF") ||
                           text.starts_with("\xFF\xFE"))) {
    return std::nullopt;
  }
  const auto skipTo = [&](size_t from, std::string_view end) {
    const size_t at = text.find(end, from);
    return at == std::string_view::npos ? text.size() : at + end.size();
  };
  // Past the '>' that ends markup opened at `from`, where '>' and '=' in
  // quoted values do not count; `equals` counts the others.
  const auto skipMarkup = [&](size_t from, bool stopAtBracket, int& equals) {
    for (char quote = 0; from < text.size(); ++from) {
      const char c = text[from];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '=') {
        ++equals;
      } else if (c == '>' || (stopAtBracket && c == '[')) {
        return from + 1;
      }
    }
    return text.size();
  };
  for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    const std::string_view rest = text.substr(at);
    int equals = 0;
    if (rest.starts_with("<!--")) {
      at = skipTo(at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      at = skipTo(at + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      at = skipTo(at + 2, "?>");
    } else if (rest.starts_with("<!")) {
      // The document type's internal subset, after its '[', is markup again.
      at = skipMarkup(at + 2, rest.starts_with("<!DOCTYPE"), equals);
    } else {
      const size_t start = at;
      at = skipMarkup(at + 1, false, equals);
      if (equals > kMaxXmlAttributes) return start;
    }
  }
  return std::nullopt;
}

// Lines as XML counts them: LF, CR LF or CR ends one.
int LineAt(std::string_view text, size_t offset) {
  int line = 1;
  for (size_t k = 0; k < offset; ++k) {
    if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == offset || text[k + 1] != '\n'))) ++line;
  }
  return line;
}

// Single-byte encodings beyond expat's own four (windows-1251, KOI8-R and
// the like), each byte's character told by the C library's iconv; a byte
// that is no character alone, as in a multi-byte encoding, is refused where
// it stands.
int SingleByteEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  const iconv_t convert = iconv_open("WCHAR_T", name);
  if (convert == reinterpret_cast<iconv_t>(-1)) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    wchar_t out = 0;
    char* from = &in;
    char* to = reinterpret_cast<char*>(&out);
    size_t left = 1, room = sizeof out;
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    const bool one = iconv(convert, &from, &left, &to, &room) != static_cast<size_t>(-1) &&
                     room == 0 && left == 0;
    info->map[byte] = one ? static_cast<int>(out) : -1;
  }
  iconv_close(convert);
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// expat calls back as it meets each piece of the document; the reader keeps
// where it stands in a stack no deeper than kMaxXmlDepth, so nothing it does
// grows with the file but the graph itself and the text of one data element.
class Reader {
 public:
  Reader() : parser_(XML_ParserCreateNS(nullptr, kSeparator)) {
    if (!parser_) throw std::bad_alloc();
    XML_Parser p = parser_.get();
    XML_SetUserData(p, this);
    XML_SetReturnNSTriplet(p, 1);
    XML_SetUnknownEncodingHandler(p, &SingleByteEncoding, nullptr);
    XML_SetElementHandler(p, &Call<&Reader::Start, const XML_Char*, const XML_Char**>,
                          &Call<&Reader::End, const XML_Char*>);
    XML_SetCharacterDataHandler(p, &Call<&Reader::Characters, const XML_Char*, int>);
    XML_SetStartNamespaceDeclHandler(p,
                                     &Call<&Reader::Namespace, const XML_Char*, const XML_Char*>);
    XML_SetStartDoctypeDeclHandler(
        p, &Call<&Reader::StartDoctype, const XML_Char*, const XML_Char*, const XML_Char*, int>);
    XML_SetEndDoctypeDeclHandler(p, &Call<&Reader::EndDoctype>);
    XML_SetEntityDeclHandler(
        p, &Call<&Reader::Entity, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                 const XML_Char*, const XML_Char*, const XML_Char*>);
    XML_SetSkippedEntityHandler(p, &Call<&Reader::SkippedEntity, const XML_Char*, int>);
    XML_SetElementDeclHandler(p, &ElementDeclared);
    XML_SetAttlistDeclHandler(p, &Call<&Reader::AttlistDeclaration, const XML_Char*,
                                       const XML_Char*, const XML_Char*, const XML_Char*, int>);
    XML_SetNotationDeclHandler(p, &Call<&Reader::NotationDeclaration, const XML_Char*,
                                        const XML_Char*, const XML_Char*, const XML_Char*>);
  }

  model::Network Read(std::string_view bytes) {
    if (const std::optional<size_t> tag = CrowdedTag(bytes)) {
      const std::string_view rest = bytes.substr(*tag + 1);
      throw model::Error::Foreign(Kind::TooManyAttributes,
                                  {model::Place::What::Line, {}, {}, {}, LineAt(bytes, *tag)},
                                  rest.substr(0, rest.find_first_of(" \t\r\n/>")));
    }
    XML_Parser p = parser_.get();
    // expat copies what it is given into a buffer of its own; in pieces, that
    // buffer holds one piece and the token it ends in, not a second copy of
    // the file. A token cut by a piece's end is taken whole with the next.
    XML_Status status = XML_STATUS_OK;
    do {
      const size_t piece = std::min(bytes.size(), kGraphmlPiece);
      const bool last = piece == bytes.size();
      status = XML_Parse(p, bytes.data(), static_cast<int>(piece), last);
      bytes.remove_prefix(piece);
      if (last) break;
    } while (status == XML_STATUS_OK);
    if (failure_) std::rethrow_exception(failure_);
    if (status != XML_STATUS_OK) {
      const XML_Error code = XML_GetErrorCode(p);
      if (code == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
      throw model::Error::MalformedXml(LinePlace(), FaultOf(code), XML_ErrorString(code));
    }
    if (!graph_) throw model::Error::Foreign(Kind::NoGraph, {});
    return foreign_.ToNetwork();
  }

 private:
  enum class Role : std::uint8_t { None, X, Y, Weight, Tree, Graphics };
  static constexpr int kRoles = 6;
  // What an element is to the reader; its children follow from it.
  enum class Scope : std::uint8_t {
    Document,
    Graphml,
    Key,
    Graph,
    Node,
    Edge,
    Text,
    Graphics,
    Other
  };

  // expat is C: what a handler throws is kept, the parse stopped, and every
  // later call ignored, and Read throws it once expat has returned.
  template <auto Method, typename... Args>
  static void Call(void* self, Args... args) {
    auto* reader = static_cast<Reader*>(self);
    if (reader->failure_) return;
    try {
      (reader->*Method)(args...);
    } catch (...) {
      reader->failure_ = std::current_exception();
      XML_StopParser(reader->parser_.get(), XML_FALSE);
    }
  }

  int Line() const {
    const XML_Size line = XML_GetCurrentLineNumber(parser_.get());
    return line > static_cast<XML_Size>(INT_MAX) ? INT_MAX : static_cast<int>(line);
  }
  model::Place LinePlace() const { return {model::Place::What::Line, {}, {}, {}, Line()}; }

  void Start(const XML_Char* rawName, const XML_Char** list) {
    const Name name(rawName);
    const Attributes attributes(list);
    if (attributes.Count() + namespaces_ > kMaxXmlAttributes) {
      throw model::Error::Foreign(Kind::TooManyAttributes, LinePlace(), name.Qualified());
    }
    namespaces_ = 0;
    Named(name.Qualified());
    for (const XML_Char** a = list; *a != nullptr; a += 2) Named(Name(*a).Qualified());
    if (depth_ == kMaxXmlDepth) {
      throw model::Error::Foreign(Kind::ElementsTooDeep, LinePlace(), name.Qualified());
    }
    const Scope parent = scopes_[depth_];
    Scope scope = Scope::Other;
    switch (parent) {
      case Scope::Document:
        if (name.local != "graphml") {
          throw model::Error::Foreign(Kind::NotGraphml, LinePlace(), name.Qualified());
        }
        if (!name.Is("graphml"))
          throw model::Error::Foreign(Kind::ForeignNamespace, LinePlace(), name.ns);
        scope = Scope::Graphml;
        break;
      case Scope::Graphml:
        if (name.Is("key")) {
          StartKey(attributes);
          scope = Scope::Key;
        } else if (name.Is("graph")) {
          if (graph_) throw model::Error::Foreign(Kind::SeveralGraphs, LinePlace());
          graph_ = true;
          foreign_.SetDirected(attributes.Value("edgedefault") == "directed");
          scope = Scope::Graph;
        }
        break;
      case Scope::Key:
        if (name.Is("default") && !keyDefault_) scope = StartText(&keyDefault_);
        break;
      case Scope::Graph:
        if (name.Is("node")) {
          StartNode(attributes);
          scope = Scope::Node;
        } else if (name.Is("edge")) {
          StartEdge(attributes);
          scope = Scope::Edge;
        } else if (name.Is("hyperedge")) {
          throw model::Error::Foreign(Kind::Unsupported, LinePlace(), "hyperedge");
        }
        break;
      case Scope::Node:
        if (name.Is("graph")) throw model::Error::Foreign(Kind::Unsupported, LinePlace(), "graph");
        if (name.Is("data")) scope = StartNodeData(attributes);
        break;
      case Scope::Edge:
        if (name.Is("data")) scope = StartEdgeData(attributes);
        break;
      case Scope::Text:
        scope = Scope::Text;
        break;
      case Scope::Graphics:
        if (name.local == "Geometry" && !geometry_) geometry_ = GeometryCentre(attributes);
        scope = Scope::Graphics;
        break;
      case Scope::Other:
        break;
    }
    scopes_[++depth_] = scope;
  }

  void End(const XML_Char*) {
    const Scope scope = scopes_[depth_--];
    const Scope parent = scopes_[depth_];
    if (scope == Scope::Text && parent != Scope::Text) {
      *text_ = std::move(collected_);
      collected_.clear();
      text_ = nullptr;
    } else if (scope == Scope::Key) {
      std::optional<std::string>& slot = defaults_[static_cast<int>(keyRole_)];
      if (keyDefault_ && keyRole_ != Role::None && keyRole_ != Role::Graphics && !slot) {
        slot = std::move(keyDefault_);
      }
    } else if (scope == Scope::Node) {
      EndNode();
    } else if (scope == Scope::Edge) {
      EndEdge();
    }
  }

  void Characters(const XML_Char* text, int length) {
    if (text_) collected_.append(text, static_cast<size_t>(length));
  }

  void Namespace(const XML_Char* prefix, const XML_Char*) {
    ++namespaces_;
    if (prefix != nullptr) Named(std::string("xmlns:") + prefix);
  }

  // expat keeps every name it meets, as written, to the end of the parse;
  // so many that they would outweigh the file are refused.
  void Named(std::string name) {
    if (names_.contains(name)) return;
    if (names_.size() == kMaxXmlNames)
      throw model::Error::Foreign(Kind::TooManyNames, LinePlace(), name);
    names_.insert(std::move(name));
  }

  // A document type may name the root; an outside DTD is an external entity
  // itself, whatever it would declare.
  void StartDoctype(const XML_Char*, const XML_Char* system, const XML_Char* pub, int) {
    if (system != nullptr || pub != nullptr) {
      throw model::Error::Foreign(Kind::EntityDeclared, LinePlace());
    }
  }
  // The document type's place is where it ends, as for any entity it declares.
  void EndDoctype() {
    if (entityDeclared_) throw model::Error::Foreign(Kind::EntityDeclared, LinePlace());
  }
  void Entity(const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
              const XML_Char*, const XML_Char*) {
    entityDeclared_ = true;
  }
  void SkippedEntity(const XML_Char*, int) {
    throw model::Error::Foreign(Kind::EntityDeclared, LinePlace());
  }
  // The content model is the handler's to free, whatever comes of it.
  static void ElementDeclared(void* self, const XML_Char*, XML_Content* model) {
    XML_FreeContentModel(static_cast<Reader*>(self)->parser_.get(), model);
    Call<&Reader::ElementDeclaration>(self);
  }
  void ElementDeclaration() { Declaration("ELEMENT"); }
  void AttlistDeclaration(const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Declaration("ATTLIST");
  }
  void NotationDeclaration(const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    Declaration("NOTATION");
  }
  // GraphML needs no declaration, so one is refused where it stands, the
  // rest of the document type unread.
  void Declaration(const char* what) {
    if (entityDeclared_) throw model::Error::Foreign(Kind::EntityDeclared, LinePlace());
    throw model::Error::Foreign(Kind::DeclarationInDoctype, LinePlace(), what);
  }

  Scope StartText(std::optional<std::string>* field) {
    text_ = field;
    collected_.clear();
    return Scope::Text;
  }

  void StartKey(const Attributes& attributes) {
    // A key without a domain is for all.
    const char* domain = attributes.Find("for");
    const std::string_view d = domain == nullptr ? "all" : domain;
    const std::string name = attributes.Value("attr.name");
    const bool nodes = d == "node" || d == "all";
    const bool edges = d == "edge" || d == "all";
    Role role = Role::None;
    if (nodes && name == "x") role = Role::X;
    if (nodes && name == "y") role = Role::Y;
    if (edges && name == "weight") role = Role::Weight;
    if (edges && name == "tree") role = Role::Tree;
    if (nodes && attributes.Value("yfiles.type") == "nodegraphics") role = Role::Graphics;
    keys_.insert_or_assign(attributes.Value("id"), role);
    keyRole_ = role;
    keyDefault_.reset();
  }

  Role DataRole(const Attributes& attributes) const {
    const auto key = keys_.find(attributes.Value("key"));
    return key == keys_.end() ? Role::None : key->second;
  }

  std::optional<std::string> Default(Role role) const { return defaults_[static_cast<int>(role)]; }

  Scope Once(std::optional<std::string>& field, const model::Place& place, std::string_view key) {
    if (field) throw model::Error::Foreign(Kind::RepeatedKey, place, key);
    return StartText(&field);
  }

  void StartNode(const Attributes& attributes) {
    node_ = {};
    node_.line = Line();
    const char* id = attributes.Find("id");
    if (id == nullptr) {
      throw model::Error::Foreign(Kind::MissingId,
                                  {model::Place::What::Node, {}, {}, {}, node_.line}, "id");
    }
    node_.id = id;
    data_ = {};
    geometry_.reset();
  }

  model::Place NodePlace() const {
    return {model::Place::What::Node, node_.id, {}, {}, node_.line};
  }

  Scope StartNodeData(const Attributes& attributes) {
    switch (DataRole(attributes)) {
      case Role::X:
        return Once(data_.x, NodePlace(), "x");
      case Role::Y:
        return Once(data_.y, NodePlace(), "y");
      case Role::Graphics:
        return Scope::Graphics;
      default:
        return Scope::Other;
    }
  }

  void EndNode() {
    if (!data_.x) data_.x = Default(Role::X);
    if (!data_.y) data_.y = Default(Role::Y);
    if (data_.x || data_.y) node_.centres.push_back(data_);
    if (geometry_) node_.centres.push_back(*geometry_);
    foreign_.AddNode(node_);
  }

  // The centre of yEd's box: its corner and half its size. A centre too far
  // is quoted by the attributes it is made of, as the file writes them.
  ForeignGraph::Centre GeometryCentre(const Attributes& attributes) const {
    auto coordinate = [&](const char* corner, const char* size, std::string& written) {
      const char* at = attributes.Find(corner);
      if (at == nullptr) throw model::Error::Foreign(Kind::MissingCoordinate, NodePlace(), corner);
      const std::optional<double> start = ParseReal(at);
      if (!start) throw model::Error::Foreign(Kind::BadPosition, NodePlace(), at);
      double centre = *start;
      written = at;
      if (const char* extent = attributes.Find(size)) {
        const std::optional<double> length = ParseReal(extent);
        if (!length) throw model::Error::Foreign(Kind::BadPosition, NodePlace(), extent);
        centre += *length / 2;
        written = std::string(corner) + "=\"" + at + "\" " + size + "=\"" + extent + "\"";
      }
      return Written(centre);
    };
    ForeignGraph::Centre centre;
    centre.x = coordinate("x", "width", centre.writtenX);
    centre.y = coordinate("y", "height", centre.writtenY);
    return centre;
  }

  // The shortest text that reads back as the same double.
  static std::string Written(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }

  void StartEdge(const Attributes& attributes) {
    edge_ = {};
    edge_.line = Line();
    edge_.id = attributes.Value("id");
    edge_.source = attributes.Value("source");
    edge_.target = attributes.Value("target");
    for (const char* end : {"source", "target"}) {
      if (attributes.Find(end) == nullptr)
        throw model::Error::Foreign(Kind::MissingId, EdgePlace(), end);
    }
    if (const char* directed = attributes.Find("directed")) {
      edge_.directed = std::string_view(directed) == "true";
    }
  }

  model::Place EdgePlace() const {
    return {model::Place::What::Edge, edge_.id, edge_.source, edge_.target, edge_.line};
  }

  Scope StartEdgeData(const Attributes& attributes) {
    switch (DataRole(attributes)) {
      case Role::Weight:
        return Once(edge_.length, EdgePlace(), "weight");
      case Role::Tree:
        return Once(edge_.tree, EdgePlace(), "tree");
      default:
        return Scope::Other;
    }
  }

  void EndEdge() {
    if (!edge_.length) edge_.length = Default(Role::Weight);
    if (!edge_.tree) edge_.tree = Default(Role::Tree);
    foreign_.AddEdge(edge_);
  }

  std::unique_ptr<XML_ParserStruct, ParserFree> parser_;
  std::exception_ptr failure_;
  Scope scopes_[kMaxXmlDepth + 1] = {Scope::Document};
  int depth_ = 0;
  int namespaces_ = 0;  // declared on the element whose start comes next
  bool entityDeclared_ = false;
  bool graph_ = false;
  // The text being gathered and the field it is for, while inside one.
  std::optional<std::string>* text_ = nullptr;
  std::string collected_;
  std::unordered_map<std::string, Role> keys_;
  std::unordered_set<std::string> names_;
  Role keyRole_ = Role::None;
  std::optional<std::string> keyDefault_;
  std::optional<std::string> defaults_[kRoles];
  ForeignGraph::Node node_;
  ForeignGraph::Centre data_;
  std::optional<ForeignGraph::Centre> geometry_;
  ForeignGraph::Edge edge_;
  ForeignGraph foreign_;
};

}  // namespace

model::Network ParseGraphml(std::string_view bytes) { return Reader().Read(bytes); }

}  // namespace formats

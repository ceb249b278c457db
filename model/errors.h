// What can end a command: a typed value with what the user needs to know of
// it. The words a user reads are made by the window layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace model {

// The bytes as a message may show them: valid UTF-8 in which nothing acts
// on a terminal or a layout. A byte that is not text is written \xFF; a
// control character \x1B (C0, DEL) or \u0085 (C1); a character that turns
// or isolates the direction of what follows, or starts a line, \u202E.
// Everything else, backslashes included, stays as it is.
std::string Printable(std::string_view bytes);

// Where in another tool's file a refusal points: a node by its id, an edge by
// its own id or else by its ends, or just a line.
struct Place {
  enum class What : std::uint8_t { Line, Node, Edge };
  What what = What::Line;
  std::string id;              // the node's or the edge's own id; may be empty
  std::string source, target;  // an edge's ends as the file names them
  int line = 0;                // 0 where the reader cannot tell
};

// What an XML reader found wrong, in terms the user's words are made from.
enum class XmlFault : std::uint8_t {
  Other,
  Syntax,              // no markup stands here
  Truncated,           // the text ends inside the markup or before the root
  MismatchedTag,       // an end tag names another element than the open one
  DuplicateAttribute,  //
  AfterRoot,           // markup after the root element's end
  UndefinedEntity,     //
  BadCharacter,        // a character or reference XML does not allow
  Encoding,            // an encoding the reader lacks, or bytes not in the one declared
  UnboundPrefix,       // a namespace prefix never declared
  ReservedName,        // the xml and xmlns prefixes or their namespaces misused
  Declaration,         // an XML declaration out of place or malformed
};

class Error : public std::exception {
 public:
  enum class Kind {
    NotAnInteger,  // text(): the text that is not a signed 32-bit integer
    CannotOpen,    // text(): the file name
    TooLarge,      // text(): the file name; limit(): the most bytes a file may hold
    NoWriter,      // text(): a file name whose suffix names no format that is written
    NoReader,      // text(): a file name whose suffix names a format that is only written
    AccessDenied,  // writing was refused by permissions or a read-only file system
    DiskFull,
    Io,               // osError(): the errno
    TooManyVertices,  // line(): the first line beyond the 99 a network can hold
    NoSuchPartner,    // line(), partner(), vertexCount(): a partner not in the file
    // Refusals of another tool's file, from here to the end; place() says
    // where. Texts and ids quoted from the file are cut short (kQuoteLimit).
    TooManyNodes,           // place(): the first node beyond 99
    TooManyEdges,           // place(): the first edge beyond kMaxForeignEdges
    BadLength,              // text(): the length as written
    MissingLength,          //
    SelfLoop,               //
    ConflictingLengths,     // earlierLength(), laterLength(): the pair's two lengths
    ConflictingDirections,  // the same, the later edge running the other way
    UnknownNode,            // text(): the node id the edge names
    MissingId,              // text(): the attribute that is missing (id, source, target)
    DuplicateId,            // place(): the second node with that id
    BadPosition,            // text(): the coordinate as written
    MissingCoordinate,      // text(): the coordinate missing, x or y
    ConflictingPositions,   // place(): a node given two different positions
    BadTreeMark,            // text(): the mark as written
    RepeatedKey,            // text(): the key given twice
    Unsupported,            // text(): the construct, e.g. hyperedge
    NoGraph,                //
    SeveralGraphs,          // place(): where the second graph starts
    EntityDeclared,         // place(): the document type or entity reference
    MalformedGml,           // text(): what stands at place(); empty at the end of the text
    NestedTooDeep,          // place(): the list that opens one level too many
    MalformedXml,           // text(): the XML reader's own words; xmlFault(): what they mean
    NotGraphml,             // text(): the name of the document's root element
    ForeignNamespace,       // text(): the namespace of the root element graphml
    TooManyAttributes,      // text(): the element with more than kMaxXmlAttributes
    DeclarationInDoctype,   // text(): the declaration, ELEMENT, ATTLIST or NOTATION
    ElementsTooDeep,        // text(): the element that opens one level beyond kMaxXmlDepth
    TooManyNames,           // text(): the name beyond kMaxXmlNames distinct ones
  };

  // The text is kept as Quote gives it: a message never has to lay out a
  // whole file's token.
  static Error NotAnInteger(std::string_view text) { return {Kind::NotAnInteger, Quote(text)}; }
  static Error CannotOpen(std::string_view name) { return {Kind::CannotOpen, name}; }
  static Error NoWriter(std::string_view name) { return {Kind::NoWriter, name}; }
  static Error NoReader(std::string_view name) { return {Kind::NoReader, name}; }
  static Error TooLarge(std::string_view name, std::size_t limit) {
    Error e{Kind::TooLarge, name};
    e.limit_ = limit;
    return e;
  }
  // The write failure that errno `error` means.
  static Error FromErrno(int error);
  static Error TooManyVertices(int line) { return {Kind::TooManyVertices, {}, line}; }
  static Error NoSuchPartner(int line, int partner, int vertexCount) {
    return {Kind::NoSuchPartner, {}, line, 0, partner, vertexCount};
  }

  // A refusal of another tool's file; `text` is quoted from it.
  static Error Foreign(Kind kind, Place place, std::string_view text = {});
  static Error ForeignLengths(Kind kind, Place place, std::int32_t earlier, std::int32_t later);
  // A file that is not XML; `words` are the XML reader's own.
  static Error MalformedXml(Place place, XmlFault fault, std::string_view words);
  // How much of a text quoted from a file a message shows.
  static constexpr std::size_t kQuoteLimit = 40;
  // At most kQuoteLimit bytes of the text, cut between characters, with an
  // ellipsis when cut.
  static std::string Quote(std::string_view text);

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  int line() const { return line_; }
  int osError() const { return osError_; }
  int partner() const { return partner_; }
  int vertexCount() const { return vertexCount_; }
  std::size_t limit() const { return limit_; }
  const Place& place() const { return place_; }
  std::int32_t earlierLength() const { return earlier_; }
  std::int32_t laterLength() const { return later_; }
  XmlFault xmlFault() const { return xmlFault_; }
  // A refusal of another tool's file, whose words say where in it.
  bool IsForeign() const { return kind_ >= Kind::TooManyNodes; }
  // The file the refusal is about, where the reader was given one by name.
  const std::string& file() const { return file_; }
  void SetFile(std::string_view name) { file_ = name; }
  // For logs and test output only.
  const char* what() const noexcept override { return "model::Error"; }

 private:
  Error(Kind kind, std::string_view text, int line = 0, int osError = 0, int partner = 0,
        int vertexCount = 0)
      : kind_(kind),
        text_(text),
        line_(line),
        osError_(osError),
        partner_(partner),
        vertexCount_(vertexCount) {}

  Kind kind_;
  std::string text_;
  int line_, osError_, partner_, vertexCount_;
  std::size_t limit_ = 0;
  Place place_;
  std::int32_t earlier_ = 0, later_ = 0;
  XmlFault xmlFault_ = XmlFault::Other;
  std::string file_;
};

}  // namespace model

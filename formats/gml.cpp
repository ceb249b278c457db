/*
 * Writes a network as GML text and reads such text back. For reading, a Lexer cuts the text into
 * tokens that are views into it, and a Reader takes them as pairs of key and value, going one call
 * deeper for each nested list. The Reader gathers the node or edge at hand in its members and
 * passes it to a ForeignGraph once its list has closed; at the end of the text that graph becomes
 * the network. Unknown keys are skipped together with their lists, but they must still be well
 * formed.
 */
#include "formats/gml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "formats/foreign_graph.h"
#include "model/client_area.h"
#include "model/errors.h"

namespace formats {

// The centre is written twice, on the node and in its graphics list, from the same text, so the
// two agree when read back. Ids are slot numbers, but reading goes by order: ids 1 and 3 would
// come back as slots 1 and 2.
std::string FormatGml(const model::Network& network) {
  std::string text = "graph [\n  directed 0\n";
  for (const model::Slot s : network.Slots()) {
    const model::Position p = network.PositionOf(s);
    const std::string k = std::to_string(s), x = model::CentreText(p.left),
                      y = model::CentreText(p.top);
    text += "  node [\n    id " + k + "\n    label \"" + k + "\"\n    x " + x + "\n    y " + y +
            "\n    graphics [\n      x " + x + "\n      y " + y + "\n    ]\n  ]\n";
  }
  for (const model::PathRef p : network.Paths()) {
    text += "  edge [\n    source " + std::to_string(p.lower) + "\n    target " +
            std::to_string(p.higher) + "\n    weight " + std::to_string(p.length) + "\n    tree " +
            (p.marked ? "1" : "0") + "\n  ]\n";
  }
  text += "]\n";
  return text;
}

namespace {

using Kind = model::Error::Kind;

enum class Token : std::uint8_t { Key, Int, Real, String, Open, Close, End };

// The text points into the input, so a lexeme is good only as long as that input is.
struct Lexeme {
  Token token = Token::End;
  std::string_view text;  // a string's without its quotes
  int line = 1;
};

// Plain comparisons, unlike isalpha and isdigit, depend on no locale and take a negative char
// without harm.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Malformed(int line, std::string_view found) {
  throw model::Error::Foreign(Kind::MalformedGml, {model::Place::What::Line, {}, {}, {}, line},
                              found);
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // The line is noted after the blanks and before the token, so messages name the line where the
  // token starts. At the end of the text, further calls keep giving End.
  Lexeme Next() {
    SkipBlanks();
    const int line = line_;
    if (at_ == text_.size()) return {Token::End, {}, line};
    const char c = text_[at_];
    if (c == '[' || c == ']') {
      ++at_;
      return {c == '[' ? Token::Open : Token::Close, text_.substr(at_ - 1, 1), line};
    }
    if (c == '"') return String();
    if (IsLetter(c)) {
      const size_t start = at_;
      while (at_ < text_.size() &&
             (IsLetter(text_[at_]) || IsDigit(text_[at_]) || text_[at_] == '_')) {
        ++at_;
      }
      return {Token::Key, text_.substr(start, at_ - start), line};
    }
    if (IsDigit(c) || c == '+' || c == '-' || c == '.') return Number();
    Malformed(line, RestOfLine());
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      // A CR followed by LF is not counted, as the LF will be; a lone CR counts as a line end of
      // its own.
      if (c == '\n' || (c == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] != '\n'))) {
        ++line_;
      } else if (c == '#') {
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
        // Stops at the line break without passing it, so that the next round counts the line.
        continue;
      } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
        return;
      }
      ++at_;
    }
  }

  std::string_view RestOfLine() const {
    const size_t end = text_.find_first_of("\r\n", at_);
    return text_.substr(at_, end == std::string_view::npos ? end : end - at_);
  }

  // A string runs to the next quote, across lines if need be. There is no escape by backslash: a
  // quote inside has to be written as a reference, which Unescaped resolves later.
  Lexeme String() {
    const int line = line_;
    const size_t close = text_.find('"', at_ + 1);
    if (close == std::string_view::npos) Malformed(line, RestOfLine());
    for (size_t k = at_ + 1; k < close; ++k) {
      // Looking one past k is within the text, since k stays below the closing quote.
      if (text_[k] == '\n' || (text_[k] == '\r' && text_[k + 1] != '\n')) ++line_;
    }
    const std::string_view inside = text_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    return {Token::String, inside, line};
  }

  // [+-] digits [. digits] [e [+-] digits], or [+-]INF.
  Lexeme Number() {
    // Next calls this with at_ on a digit, a sign or a point, so there is at least one character
    // to read.
    const size_t start = at_;
    if (text_[at_] == '+' || text_[at_] == '-') ++at_;
    if (text_.substr(at_, 3) == "INF") {
      at_ += 3;
      return {Token::Real, text_.substr(start, at_ - start), line_};
    }
    // Digits are counted on both sides of the point together: "5." and ".5" are numbers, "." and
    // "+" are not.
    size_t digits = Digits();
    bool real = false;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      digits += Digits();
      real = true;
    }
    if (digits == 0) Malformed(line_, text_.substr(start, at_ - start + 1));
    // Something must follow the e, which keeps the look at a sign below inside the text.
    if (at_ + 1 < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      const size_t mark = at_++;
      if (text_[at_] == '+' || text_[at_] == '-') ++at_;
      if (Digits() == 0) {
        // In "5edge" the number ends at 5, and "edge" is left to be the next key.
        at_ = mark;  // a key right after a number, as networkx reads it
      } else {
        real = true;
      }
    }
    return {real ? Token::Real : Token::Int, text_.substr(start, at_ - start), line_};
  }

  size_t Digits() {
    const size_t start = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    return at_ - start;
  }

  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1;
};

// Spreads the code's bits over one to four bytes: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
// The code must be at most 0x10FFFF and no surrogate, which Unescaped checks first.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// networkx writes quotes, ampersands and everything outside printable ASCII
// as character references; a reference it could not have meant stays as is.
std::string Unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    const size_t semi = text[k] == '&' ? text.find(';', k) : std::string_view::npos;
    // Names of up to 11 characters are considered; an ampersand with its semicolon farther off is
    // plain text.
    if (semi == std::string_view::npos || semi - k > 12) {
      out += text[k];
      continue;
    }
    const std::string_view name = text.substr(k + 1, semi - k - 1);
    std::optional<std::uint32_t> code;
    if (name == "amp") code = '&';
    if (name == "quot") code = '"';
    if (name == "lt") code = '<';
    if (name == "gt") code = '>';
    if (name == "apos") code = '\'';
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      std::uint32_t value = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
      // All the digits must be used up, so "&#12a;" stays as written, and so do surrogates and
      // codes above 0x10FFFF, which UTF-8 cannot carry.
      if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
          value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
        code = value;
      }
    }
    if (!code) {
      // Only the ampersand is copied here; what follows it is then read as ordinary text.
      out += text[k];
      continue;
    }
    AppendUtf8(out, *code);
    // The loop's own step then passes the semicolon. What was put out is not looked at again, so
    // "&amp;lt;" gives "&lt;" and not "<".
    k = semi;
  }
  return out;
}

// A value as text: a string without its quotes and references.
std::string ValueText(const Lexeme& value) {
  return value.token == Token::String ? Unescaped(value.text) : std::string(value.text);
}

// Whether a real beyond a double's range is below it rather than above: its
// decimal magnitude, from where its first digit stands and its exponent.
bool BelowRange(std::string_view real) {
  const size_t e = std::min(real.find_first_of("eE"), real.size());
  const std::string_view mantissa = real.substr(0, e);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return true;
  // The power of ten of the first digit that is not zero: 1 for 12.5, where the point is at 2 and
  // the digit at 0, and -3 for 0.001. A sign shifts both places alike and changes nothing.
  std::int64_t magnitude = first < point ? static_cast<std::int64_t>(point - first) - 1
                                         : -static_cast<std::int64_t>(first - point);
  if (e < real.size()) {
    std::string_view exponent = real.substr(e + 1);
    // The exponent is not empty, because the lexer takes an e into a number only with digits after
    // it.
    const bool negative = exponent.front() == '-';
    if (exponent.front() == '+' || negative) exponent.remove_prefix(1);
    std::int64_t value = 0;
    // Capped at each step, so an exponent of any length fits; the cap is still far larger than the
    // magnitude of a mantissa from a file of a few megabytes.
    for (const char c : exponent) value = std::min<std::int64_t>(value * 10 + (c - '0'), 1 << 30);
    magnitude += negative ? -value : value;
  }
  return magnitude < 0;
}

// An id as networkx matches it, by the value a Python number has: 007 is 7
// and 1.0 is 1 at any size, 2^53 + 1 is not the real 9007199254740993.0; a
// string is only the same string, never a number.
std::string IdKey(const Lexeme& value) {
  // The first letter keeps the kinds apart: the integer 7 and the real 7.0 both give "n7", the
  // real 2.5 gives "r2.5" and the string "7" gives "s7".
  if (value.token == Token::Int) {
    std::string_view digits = value.text;
    const bool negative = digits.front() == '-';
    if (digits.front() == '+' || negative) digits.remove_prefix(1);
    // For zeros alone the search finds nothing and the whole text is removed, so 0, 000 and -0
    // share the key "n0".
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return "n0";
    return (negative ? "n-" : "n") + std::string(digits);
  }
  if (value.token == Token::Real) {
    std::string_view text = value.text;
    if (text.front() == '+') text.remove_prefix(1);
    double real = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), real).ec != std::errc()) {
      // Beyond a double's range, where Python's float() gives 0 or infinity.
      if (BelowRange(text)) return "n0";
      // The same keys that INF and -INF get below, so 1e999 and INF name one node.
      return text.front() == '-' ? "r-inf" : "rinf";
    }
    if (real == 0) return "n0";
    // A whole real is the integer it equals, digit for digit.
    char buffer[400];
    // The largest double has 309 digits before its point, so the buffer holds it with a sign.
    // Other reals take their shortest form, by which 2.5 and 2.50 are one key.
    const bool whole = std::isfinite(real) && std::trunc(real) == real;
    const auto end =
        whole ? std::to_chars(buffer, buffer + sizeof buffer, real, std::chars_format::fixed, 0)
              : std::to_chars(buffer, buffer + sizeof buffer, real);
    return (whole ? "n" : "r") + std::string(buffer, end.ptr);
  }
  return "s" + ValueText(value);
}

class Reader {
 public:
  explicit Reader(std::string_view text) : lexer_(text) {}

  // Meant for one call, since the lexer's place, the graph and the flags are not set back.
  model::Network Read() {
    ReadList(Scope::Top, 0);
    if (graphs_ == 0) throw model::Error::Foreign(Kind::NoGraph, {});
    return graph_.ToNetwork();
  }

 private:
  enum class Scope : std::uint8_t { Top, Graph, Node, Graphics, Edge, Other };

  // The key-value pairs of one list, up to its `]` (the end of the text for
  // the top level).
  void ReadList(Scope scope, int depth) {
    for (;;) {
      const Lexeme key = lexer_.Next();
      if (key.token == Token::End) {
        if (scope == Scope::Top) return;
        // The text ended inside a list whose closing bracket is missing.
        Malformed(key.line, {});
      }
      // At the top level there is no list to close, so a stray bracket falls through to the next
      // test and is refused.
      if (key.token == Token::Close && scope != Scope::Top) return;
      if (key.token != Token::Key) Malformed(key.line, key.text);
      const Lexeme value = lexer_.Next();
      if (value.token == Token::Open) {
        // Each level of nesting is a further call of ReadList, so this cap also bounds the stack.
        // The graph's list has depth 1, a node's 2 and its graphics 3.
        if (depth + 1 > kMaxGmlDepth) {
          throw model::Error::Foreign(Kind::NestedTooDeep,
                                      {model::Place::What::Line, {}, {}, {}, value.line});
        }
        OpenList(scope, key, depth + 1);
      } else if (value.token == Token::Close || value.token == Token::End) {
        Malformed(value.line, value.text);
      } else {
        Scalar(scope, key, value);
      }
    }
  }

  void OpenList(Scope scope, const Lexeme& key, int depth) {
    const std::string_view k = key.text;
    if (scope == Scope::Top && k == "graph") {
      if (++graphs_ > 1) {
        throw model::Error::Foreign(Kind::SeveralGraphs,
                                    {model::Place::What::Line, {}, {}, {}, key.line});
      }
      ReadList(Scope::Graph, depth);
    } else if (scope == Scope::Graph && k == "node") {
      // The members still hold the previous node, so they are cleared before the list is read;
      // otherwise its id or centre would carry over.
      node_ = {};
      node_.line = key.line;
      centre_ = graphicsCentre_ = {};
      nodeHasId_ = inGraphics_ = false;
      ReadList(Scope::Node, depth);
      // Checked after the list has closed, because the id may stand anywhere in it.
      if (!nodeHasId_) throw model::Error::Foreign(Kind::MissingId, NodePlace(), "id");
      // A centre with one coordinate is handed on too, so that AddNode can name the missing one.
      if (centre_.x || centre_.y) node_.centres.push_back(centre_);
      if (graphicsCentre_.x || graphicsCentre_.y) node_.centres.push_back(graphicsCentre_);
      graph_.AddNode(node_);
    } else if (scope == Scope::Node && k == "graphics") {
      // A second graphics list would write into the same graphicsCentre_, so it is refused.
      if (inGraphics_) throw model::Error::Foreign(Kind::RepeatedKey, NodePlace(), k);
      inGraphics_ = true;
      ReadList(Scope::Graphics, depth);
    } else if (scope == Scope::Graph && k == "edge") {
      edge_ = {};
      edge_.line = key.line;
      hasSource_ = hasTarget_ = false;
      ReadList(Scope::Edge, depth);
      if (!hasSource_) throw model::Error::Foreign(Kind::MissingId, EdgePlace(), "source");
      if (!hasTarget_) throw model::Error::Foreign(Kind::MissingId, EdgePlace(), "target");
      graph_.AddEdge(edge_);
    } else if (TakesScalar(scope, k)) {
      // A list where a value is expected is refused, since skipping it as an unknown key would
      // lose a value that the file meant to give.
      Malformed(key.line, "[");
    } else {
      // Reads up to the matching bracket with its contents ignored, so a "node" or "x" in there
      // has no effect.
      ReadList(Scope::Other, depth);
    }
  }

  // The keys read whose value is not a list.
  static bool TakesScalar(Scope scope, std::string_view k) {
    // These are the keys that Scalar reads; one added there belongs here as well, or a list under
    // it would pass unnoticed.
    switch (scope) {
      case Scope::Graph:
        return k == "directed";
      case Scope::Node:
        return k == "id" || k == "x" || k == "y";
      case Scope::Graphics:
        return k == "x" || k == "y";
      case Scope::Edge:
        return k == "source" || k == "target" || k == "weight" || k == "tree";
      default:
        return false;
    }
  }

  void Scalar(Scope scope, const Lexeme& key, const Lexeme& value) {
    const std::string_view k = key.text;
    switch (scope) {
      case Scope::Top:
        // The reverse of the check in OpenList: a key that must hold a list was given a plain
        // value.
        if (k == "graph") Malformed(value.line, value.text);
        return;
      case Scope::Graph:
        if (k == "node" || k == "edge") Malformed(value.line, value.text);
        if (k == "directed") {
          if (value.token != Token::Int) Malformed(value.line, value.text);
          if (directedSet_) {
            throw model::Error::Foreign(Kind::RepeatedKey,
                                        {model::Place::What::Line, {}, {}, {}, key.line}, k);
          }
          directedSet_ = true;
          // Comparing keys treats 00 and -0 as zero as well; other integers, of whatever length,
          // mean directed.
          graph_.SetDirected(IdKey(value) != "n0");
        }
        return;
      case Scope::Node:
        if (k == "graphics") Malformed(value.line, value.text);
        if (k == "id") {
          if (nodeHasId_) throw model::Error::Foreign(Kind::RepeatedKey, NodePlace(), k);
          nodeHasId_ = true;
          node_.id = ValueText(value);
          // The id is kept both ways: 007 is quoted as written in messages, while edges find the
          // node by "n7".
          node_.key = IdKey(value);
        } else if (k == "x" || k == "y") {
          Set(k == "x" ? centre_.x : centre_.y, value, k, NodePlace());
        }
        return;
      case Scope::Graphics:
        if (k == "x" || k == "y") {
          Set(k == "x" ? graphicsCentre_.x : graphicsCentre_.y, value, k, NodePlace());
        }
        return;
      case Scope::Edge:
        if (k == "source" || k == "target") {
          // A flag is needed because the text of a source may itself be empty, which would hide a
          // repeat.
          bool& has = k == "source" ? hasSource_ : hasTarget_;
          if (has) throw model::Error::Foreign(Kind::RepeatedKey, EdgePlace(), k);
          has = true;
          (k == "source" ? edge_.source : edge_.target) = ValueText(value);
          (k == "source" ? edge_.sourceKey : edge_.targetKey) = IdKey(value);
        } else if (k == "weight" || k == "tree") {
          Set(k == "weight" ? edge_.length : edge_.tree, value, k, EdgePlace());
        }
        return;
      case Scope::Other:
        return;
    }
  }

  // A field that is already filled marks a repeated key. The value stays text, even for a number,
  // and is judged by ForeignGraph, which can then quote it.
  static void Set(std::optional<std::string>& field, const Lexeme& value, std::string_view key,
                  const model::Place& place) {
    if (field) throw model::Error::Foreign(Kind::RepeatedKey, place, key);
    field = ValueText(value);
  }

  // Until the id has been read it is empty here, and the line alone tells which node is meant.
  model::Place NodePlace() const {
    return {model::Place::What::Node, node_.id, {}, {}, node_.line};
  }
  model::Place EdgePlace() const {
    return {model::Place::What::Edge, {}, edge_.source, edge_.target, edge_.line};
  }

  Lexer lexer_;
  ForeignGraph graph_;
  int graphs_ = 0;
  bool directedSet_ = false;
  // The node or edge being read; lists of either do not nest in one another.
  ForeignGraph::Node node_;
  ForeignGraph::Centre centre_, graphicsCentre_;
  bool nodeHasId_ = false, inGraphics_ = false;
  ForeignGraph::Edge edge_;
  bool hasSource_ = false, hasTarget_ = false;
};

}  // namespace

model::Network ParseGml(std::string_view text) {
  // Editors on other systems open a UTF-8 file with its byte order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return Reader(text).Read();
}

}  // namespace formats

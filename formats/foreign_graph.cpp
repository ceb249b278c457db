/*
 * Gathers the nodes and edges that a format's parser hands over and turns them into a network, or
 * throws at the first thing that does not fit. Nodes are checked as they arrive, and their order
 * fixes their slots. Edges are packed away as raw text and judged only in ToNetwork, which looks
 * their ends up in slots_, folds the copies of a pair into one path and then fills the network,
 * vertices before paths. The nodes, the edges and the directed flag must therefore all be in place
 * before ToNetwork is called.
 */
#include "formats/foreign_graph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "formats/graph_layout.h"
#include "model/client_area.h"

namespace formats {

namespace {

using Kind = model::Error::Kind;

// The result is a view into the caller's text and must not outlive it; text of nothing but blanks
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Empty text is not digits, so a lone sign goes on to ParseReal in LengthValue and is refused
// there.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A path's length: a whole number 1..2147483647, also when written as a real
// (networkx keeps weights as floats as readily as ints).
std::optional<std::int32_t> LengthValue(std::string_view text) {
  const std::string_view t = Trimmed(text);
  std::string_view digits = t;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (AllDigits(digits)) {
    if (t.front() == '-') return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
      // The bound is checked after each digit, so the value before a step is at most 2147483647
      // and a step gives at most 21474836479: however long the text, 64 bits do not overflow.
      value = value * 10 + (c - '0');
      if (value > INT32_MAX) return std::nullopt;
    }
    if (value < 1) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
  const std::optional<double> real = ParseReal(t);
  // "3.0" and "1e3" pass as 3 and 1000, while "2.5" fails the trunc test. The range is tested
  // before the cast, since casting a double that an int32 cannot hold is undefined.
  if (!real || *real < 1 || *real > INT32_MAX || std::trunc(*real) != *real) return std::nullopt;
  return static_cast<std::int32_t>(*real);
}

// Case is folded by hand for ASCII alone, so the locale has no say. nullopt means the text is
// neither value, which the caller refuses rather than taking it for false.
std::optional<bool> TreeValue(std::string_view text) {
  std::string t(Trimmed(text));
  std::transform(t.begin(), t.end(), t.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  return std::nullopt;
}

// The circle's corner for a centre coordinate, if it is a number whose
// corner a position can hold.
std::optional<std::int32_t> CornerOf(std::string_view text) {
  const std::optional<double> centre = ParseReal(text);
  if (!centre) return std::nullopt;
  // nearbyint sends halves to the even neighbour in the default rounding mode: with a radius of
  // 15, a centre of 100.5 becomes 100 and its corner 85. The corner stays a double until its range
  // is checked.
  const double corner = std::nearbyint(*centre) - model::kCircleRadius;
  if (corner < INT32_MIN || corner > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(corner);
}

model::Place NodePlace(const std::string& id, int line) {
  return {model::Place::What::Node, id, {}, {}, line};
}

// Returns a reference to one of its arguments, so neither may be a temporary that ends before the
// result is used.
const std::string& GivenOr(const std::string& given, const std::string& otherwise) {
  return given.empty() ? otherwise : given;
}

model::Place EdgePlace(const ForeignGraph::Edge& edge) {
  return {model::Place::What::Edge, edge.id, edge.source, edge.target, edge.line};
}

}  // namespace

std::optional<double> ParseReal(std::string_view text) {
  std::string_view t = Trimmed(text);
  // from_chars takes a leading minus but not a plus, so the plus is removed first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The end must be reached, or "12abc" would pass as 12; isfinite turns away the "inf" and "nan"
  // that from_chars reads.
  if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The members change only in the last two statements, after the checks, so a refused node leaves
// the graph as it was.
void ForeignGraph::AddNode(const Node& node) {
  const model::Place place = NodePlace(node.id, node.line);
  if (nodes_.size() >= static_cast<size_t>(model::kMaxSlots))
    throw model::Error::Foreign(Kind::TooManyNodes, place);
  // Repeats are found by key where there is one: GML's 7 and 007 clash although their texts
  // differ.
  const std::string& key = GivenOr(node.key, node.id);
  if (slots_.contains(key)) throw model::Error::Foreign(Kind::DuplicateId, place);
  std::optional<model::Position> position;
  for (const Centre& centre : node.centres) {
    // A centre with one coordinate is refused by the name of the one it lacks; a centre with
    // neither is passed over.
    if (centre.x.has_value() != centre.y.has_value()) {
      throw model::Error::Foreign(Kind::MissingCoordinate, place, centre.x ? "y" : "x");
    }
    if (!centre.x) continue;
    const std::optional<std::int32_t> left = CornerOf(*centre.x);
    if (!left)
      throw model::Error::Foreign(Kind::BadPosition, place, GivenOr(centre.writtenX, *centre.x));
    const std::optional<std::int32_t> top = CornerOf(*centre.y);
    if (!top)
      throw model::Error::Foreign(Kind::BadPosition, place, GivenOr(centre.writtenY, *centre.y));
    const model::Position here{*left, *top};
    // Positions are compared after rounding, so 100.1 and 100.2 agree.
    if (position && *position != here)
      throw model::Error::Foreign(Kind::ConflictingPositions, place);
    position = here;
  }
  nodes_.push_back({node.id, node.line, position});
  // The size is taken after the push, so the first node gets slot 1.
  slots_.emplace(key, static_cast<model::Slot>(nodes_.size()));
}

namespace {
constexpr size_t kEdgeBlock = 512;
constexpr size_t kTextBlock = size_t{16} << 10;
}  // namespace

void ForeignGraph::AddEdge(const Edge& edge) {
  if (edgeCount_ >= static_cast<size_t>(kMaxForeignEdges)) {
    throw model::Error::Foreign(Kind::TooManyEdges, EdgePlace(edge));
  }
  const auto given = [](const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : std::string_view();
  };
  const std::string_view texts[KeptEdge::kTexts] = {
      edge.id,        edge.source,        edge.target,     edge.sourceKey,
      edge.targetKey, given(edge.length), given(edge.tree)};
  // An absent length or tree is stored with size 0, just like an empty one; the two flags keep
  // them apart.
  KeptEdge kept{
      nullptr, {}, edge.line, edge.directed, edge.length.has_value(), edge.tree.has_value()};
  size_t total = 0;
  for (int k = 0; k < KeptEdge::kTexts; ++k) {
    // No text is longer than the file it comes from, far below 4 GB.
    kept.sizes[k] = static_cast<std::uint32_t>(texts[k].size());
    total += texts[k].size();
  }
  // The rest of a block too small for this edge is left unused, so that the edge's texts lie
  // together. An edge of 20000 bytes gets a block of exactly that size, and the next edge with
  // text starts another.
  if (total > textRoom_) {
    const size_t size = std::max(total, kTextBlock);
    textBlocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    textNext_ = textBlocks_.back().get();
    textRoom_ = size;
  }
  kept.texts = textNext_;
  for (const std::string_view t : texts) textNext_ = std::copy(t.begin(), t.end(), textNext_);
  textRoom_ -= total;
  // Edge 512 finds the remainder 0 and opens the second block, whose first place it takes.
  if (edgeCount_ % kEdgeBlock == 0) {
    edgeBlocks_.push_back(std::make_unique_for_overwrite<KeptEdge[]>(kEdgeBlock));
  }
  edgeBlocks_.back()[edgeCount_ % kEdgeBlock] = kept;
  ++edgeCount_;
}

// Reads the texts back in the order in which AddEdge laid them down, as only their sizes tell
// where one ends; a change to that order must be made in both.
ForeignGraph::Edge ForeignGraph::Unpacked(const KeptEdge& kept) const {
  std::string texts[KeptEdge::kTexts];
  const char* at = kept.texts;
  for (int k = 0; k < KeptEdge::kTexts; ++k) {
    texts[k].assign(at, kept.sizes[k]);
    at += kept.sizes[k];
  }
  Edge edge{std::move(texts[0]),
            std::move(texts[1]),
            std::move(texts[2]),
            std::move(texts[3]),
            std::move(texts[4]),
            {},
            {},
            kept.directed,
            kept.line};
  if (kept.hasLength) edge.length = std::move(texts[5]);
  if (kept.hasTree) edge.tree = std::move(texts[6]);
  return edge;
}

model::Network ForeignGraph::ToNetwork() const {
  // The first edge seen for each pair, by the lower slot's row.
  struct Seen {
    std::int32_t length = 0;
    model::Slot from = 0;
    bool directed = false, tree = false;
  };
  // Indexed by the slots themselves, which start at 1, hence the extra row and column.
  std::vector<Seen> seen((model::kMaxSlots + 1) * (model::kMaxSlots + 1));
  std::vector<model::Pair> paths;
  for (size_t k = 0; k < edgeCount_; ++k) {
    const Edge edge = Unpacked(edgeBlocks_[k / kEdgeBlock][k % kEdgeBlock]);
    const auto source = slots_.find(GivenOr(edge.sourceKey, edge.source));
    if (source == slots_.end())
      throw model::Error::Foreign(Kind::UnknownNode, EdgePlace(edge), edge.source);
    const auto target = slots_.find(GivenOr(edge.targetKey, edge.target));
    if (target == slots_.end())
      throw model::Error::Foreign(Kind::UnknownNode, EdgePlace(edge), edge.target);
    const model::Slot from = source->second, to = target->second;
    if (from == to) throw model::Error::Foreign(Kind::SelfLoop, EdgePlace(edge));
    if (!edge.length) throw model::Error::Foreign(Kind::MissingLength, EdgePlace(edge));
    const std::optional<std::int32_t> length = LengthValue(*edge.length);
    if (!length) throw model::Error::Foreign(Kind::BadLength, EdgePlace(edge), *edge.length);
    // An edge without a mark counts as unmarked; a mark that cannot be read leaves nullopt and is
    // refused.
    std::optional<bool> tree = false;
    if (edge.tree) tree = TreeValue(*edge.tree);
    if (!tree) throw model::Error::Foreign(Kind::BadTreeMark, EdgePlace(edge), *edge.tree);

    const bool directed = edge.directed.value_or(directed_);
    const model::Pair pair{std::min(from, to), std::max(from, to)};
    Seen& first = seen[pair.a * (model::kMaxSlots + 1) + pair.b];
    // Length 0 stands for a pair not met yet, which works because LengthValue gives nothing below
    // 1.
    if (first.length == 0) {
      first = {*length, from, directed, *tree};
      paths.push_back(pair);
    } else if (first.length != *length) {
      // 1 to 2 with length 5 and 2 to 1 with length 7 conflict by direction if either edge is
      // directed; otherwise they are simply two lengths for one pair.
      const bool reversed = (first.directed || directed) && first.from != from;
      throw model::Error::ForeignLengths(
          reversed ? Kind::ConflictingDirections : Kind::ConflictingLengths, EdgePlace(edge),
          first.length, *length);
    } else {
      first.tree = first.tree || *tree;
    }
  }

  model::Network network;
  const bool unplaced = std::any_of(nodes_.begin(), nodes_.end(),
                                    [](const PlacedNode& node) { return !node.position; });
  const std::vector<model::Position> layout =
      unplaced ? GraphLayout(NodeCount(), paths) : std::vector<model::Position>{};
  // The order of nodes_ must be kept here, because the pairs below name vertices by the slots that
  // AddNode counted out.
  for (size_t k = 0; k < nodes_.size(); ++k) {
    network.AddVertex(nodes_[k].position ? *nodes_[k].position : layout[k]);
  }
  for (const model::Pair& pair : paths) {
    const Seen& s = seen[pair.a * (model::kMaxSlots + 1) + pair.b];
    network.SetLength(pair.a, pair.b, s.length);
    if (s.tree) network.MarkPath(pair.a, pair.b);
  }
  return network;
}

}  // namespace formats

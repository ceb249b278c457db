// A graph as another tool's file gives it (GraphML, GML), and the rules by
// which it becomes a network or is refused whole: what a network cannot hold
// is never dropped or changed without a word.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/errors.h"
#include "model/network.h"

namespace formats {

// Far above the 4851 pairs of 99 vertices, so only a runaway file meets it.
inline constexpr int kMaxForeignEdges = 100000;

class ForeignGraph {
 public:
  // A circle's centre as written; both coordinates or neither.
  struct Centre {
    std::optional<std::string> x, y;
    // What a refusal quotes where the file gives the centre by parts (yEd's
    // box), not x or y itself; empty where it gives x and y.
    std::string writtenX = {}, writtenY = {};
  };
  struct Node {
    std::string id;  // as written, for messages
    int line = 0;
    // Every place the file gives a position (GML puts it twice); they must agree.
    std::vector<Centre> centres;
    // What edges name the node by, where the format matches ids by more than
    // their text (GML's numbers); empty where the id itself is that.
    std::string key = {};
  };
  struct Edge {
    std::string id;  // empty where the format gives edges none
    std::string source, target;
    std::string sourceKey, targetKey;  // as Node::key
    std::optional<std::string> length, tree;
    std::optional<bool> directed;  // as the graph says, where the edge does not
    int line = 0;
  };

  // Nodes take slots in the order they are added. Throws Error for a node
  // beyond 99, a repeated id, or a position that is not one.
  void AddNode(const Node& node);
  // Throws Error beyond kMaxForeignEdges; the rest waits for ToNetwork,
  // since an edge may name a node that comes later.
  void AddEdge(const Edge& edge);
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  // Whether the graph's edges run one way where they do not say; GML may say
  // so after its edges.
  void SetDirected(bool directed) { directed_ = directed; }

  // Node k in slot k at round(centre) - 15, or where GraphLayout puts it
  // where the file gives a node no position. An edge is a path; copies of one pair with one
  // length (either way round, or a multigraph's keyed copies) are one path,
  // marked when any copy is. Throws Error for the first edge that names an
  // unknown node, joins a node to itself, lacks a length or has one outside
  // 1..2147483647, or gives a pair a second length.
  model::Network ToNetwork() const;

 private:
  struct PlacedNode {
    std::string id;
    int line = 0;
    std::optional<model::Position> position;
  };
  // An edge as kept until ToNetwork: its texts side by side in a block of
  // texts, so that thousands of edges cost their bytes and a few words each.
  struct KeptEdge {
    static constexpr int kTexts = 7;  // id, source, target, their keys, length, tree
    const char* texts;
    std::array<std::uint32_t, kTexts> sizes;
    int line;
    std::optional<bool> directed;
    bool hasLength, hasTree;
  };
  Edge Unpacked(const KeptEdge& kept) const;

  std::vector<PlacedNode> nodes_;
  // Both grow by blocks that stay where they are: nothing is copied as the
  // file goes on, and only the last block of each stands part empty.
  std::vector<std::unique_ptr<KeptEdge[]>> edgeBlocks_;
  size_t edgeCount_ = 0;
  std::vector<std::unique_ptr<char[]>> textBlocks_;
  char* textNext_ = nullptr;  // in the last text block,
  size_t textRoom_ = 0;       // before its end
  std::unordered_map<std::string, model::Slot> slots_;
  bool directed_ = false;
};

// A real as the formats write one (GML's reals and integers, XML's doubles),
// with blanks around it; nullopt unless it is a finite number.
std::optional<double> ParseReal(std::string_view text);

}  // namespace formats

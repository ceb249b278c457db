// The network file: one line per vertex with its position and its paths to
// lower slots, CR LF after every line.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/conversions.h"
#include "model/network_store.h"

namespace model {

// A file that cannot be opened, written or read, with the message users see.
class FileError : public UserError {
 public:
  using UserError::UserError;
};

// A file that reads but does not fit the store.
class FileFormatError : public UserError {
 public:
  using UserError::UserError;
};

// What a file holds: vertex k+1 on line k+1, and every pair as it stands,
// in file order; a later pair for the same two slots wins.
struct NetworkData {
  struct Vertex {
    std::int32_t left = 0, top = 0;
    friend bool operator==(const Vertex&, const Vertex&) = default;
  };
  struct Pair {
    Slot from = 0, to = 0;
    std::int32_t length = 0;
    friend bool operator==(const Pair&, const Pair&) = default;
  };
  std::vector<Vertex> vertices;
  std::vector<Pair> pairs;
  friend bool operator==(const NetworkData&, const NetworkData&) = default;
};

// The file's text for slots 1..VertexCount.
std::string FormatNetwork(const NetworkStore& store);

// Reads the text as the program always has (lines end at CR LF, LF or CR; a
// NUL ends the text; the first token of a line is its label and skipped), and
// refuses what the store cannot hold: more than 99 lines, or a partner that is
// not a line of the file. Throws ConversionError or FileFormatError.
NetworkData ParseNetwork(std::string_view text);

// Fills slots 1..n of an emptied store from the data; makeCircle gives each
// vertex its circle at its position.
template <class MakeCircle>
void PlaceNetwork(NetworkStore& store, const NetworkData& data, MakeCircle&& makeCircle) {
  for (size_t i = 0; i < data.vertices.size(); ++i) {
    const Slot slot = static_cast<Slot>(i + 1);
    Circle* circle = makeCircle(data.vertices[i].left, data.vertices[i].top);
    circle->SetName(ShapeName(slot));
    store.Shapes[slot] = circle;
  }
  store.VertexCount = static_cast<Slot>(data.vertices.size());
  for (const NetworkData::Pair& p : data.pairs) {
    store.Lengths[p.from][p.to] = p.length;
    store.Lengths[p.to][p.from] = p.length;
  }
}

// The file's whole text; FileError "Cannot open file NAME" when it cannot be read.
std::string ReadFileText(const std::string& name);

// Low-level write, replaceable so tests can make a write fail.
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);

// Writes the store's file so that the previous file survives any failure:
// into a temporary file beside it, flushed to disk, then renamed over it with
// the old file's permission bits. Throws FileError naming the cause.
void WriteNetworkFile(const NetworkStore& store, const std::string& name,
                      WriteFunction write = nullptr);

}  // namespace model

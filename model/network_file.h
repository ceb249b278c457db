// The network file: one line per vertex with its position and its paths to
// lower slots, CR LF after every line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/errors.h"
#include "model/file_io.h"
#include "model/network.h"

namespace model {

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
std::string FormatNetwork(const Network& network);

// Reads the text as the program always has (lines end at CR LF, LF or CR; a
// NUL ends the text; the first token of a line is its label and skipped), and
// refuses what a network cannot hold: more than 99 lines, or a partner that is
// not a line of the file. Throws Error.
NetworkData ParseNetwork(std::string_view text);

// The network the data describes: vertex k in slot k, no tree marks.
Network NetworkFromData(const NetworkData& data);

// The network's file, written so that the previous file survives any
// failure (WriteFileSafely).
void WriteNetworkFile(const Network& network, const std::string& name,
                      WriteFunction write = nullptr);

}  // namespace model

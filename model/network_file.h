// The network file: one line per vertex with its position and its paths to
// lower slots, CR LF after every line.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/errors.h"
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

// The file's whole text; Error::CannotOpen when it cannot be read.
std::string ReadFileText(const std::string& name);

// Low-level write, replaceable so tests can make a write fail.
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);

// Writes the network's file so that the previous file survives any failure:
// into a temporary file beside it, flushed to disk, then renamed over it with
// the old file's permission bits. Throws Error naming the cause.
void WriteNetworkFile(const Network& network, const std::string& name,
                      WriteFunction write = nullptr);

// The same safe write for any bytes (the exported pictures).
void WriteFileSafely(const std::string& name, std::string_view bytes,
                     WriteFunction write = nullptr);

}  // namespace model

// The network file: one line per vertex with its position and its paths to
// lower slots, CR LF after every line.
#pragma once

#include <string>
#include <string_view>

#include "formats/file_io.h"
#include "model/errors.h"
#include "model/network.h"

namespace formats {

// The file's text for slots 1..VertexCount.
std::string FormatNetwork(const model::Network& network);

// Reads the text as the program always has (lines end at CR LF, LF or CR; a
// NUL ends the text; the first token of a line is its label and skipped), and
// refuses what a network cannot hold: more than 99 lines, or a partner that is
// not a line of the file. Vertex k+1 on line k+1, with a new identity; every
// pair as it stands, in file order; no marks. Throws Error.
model::NetworkData ParseNetwork(std::string_view text);

// The network's file, written so that the previous file survives any
// failure (WriteFileSafely).
void WriteNetworkFile(const model::Network& network, const std::string& name,
                      WriteFunction write = nullptr);

}  // namespace formats

// The table of network formats: for each its suffixes and the reader and
// writer it has. The window finds a file's format here by its suffix, and
// names the formats in its own words above.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/network.h"

namespace formats {

struct Format {
  std::vector<std::string> suffixes;  // lower case, without the dot; the first is the default
  // Null when the format is not read, or not written. A reader throws
  // model::Error naming what it refuses.
  model::Network (*read)(std::string_view bytes);
  std::string (*write)(const model::Network& network);
};

// The program's own network file, and the other tools' formats.
extern const Format kNetworkFile, kGraphml, kGml, kDot;

// Every format, the network file first.
std::span<const Format* const> Formats();
// The format one of whose suffixes this is, in lower case; none when no row has it.
const Format* FormatWithSuffix(std::string_view suffix);

}  // namespace formats

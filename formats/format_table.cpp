/*
 * Lists the known formats with their suffixes, readers and writers, and finds one by its suffix.
 */
#include "formats/format_table.h"

#include <algorithm>

#include "formats/dot.h"
#include "formats/gml.h"
#include "formats/graphml.h"
#include "formats/network_file.h"

namespace formats {

namespace {

model::Network ReadNetworkFile(std::string_view bytes) {
  return model::NetworkFromData(ParseNetwork(bytes));
}

// Only addresses are taken here, so the formats may be defined further down.
const Format* const kFormats[] = {&kNetworkFile, &kGraphml, &kGml, &kDot};

}  // namespace

const Format kNetworkFile{{"rbv"}, ReadNetworkFile, FormatNetwork};
const Format kGraphml{{"graphml"}, ParseGraphml, FormatGraphml};
const Format kGml{{"gml"}, ParseGml, FormatGml};
const Format kDot{{"gv", "dot"}, nullptr, FormatDot};

std::span<const Format* const> Formats() { return kFormats; }

// The comparison is exact: "dot" finds kDot, but "DOT" or ".dot" gives null.
const Format* FormatWithSuffix(std::string_view suffix) {
  for (const Format* f : kFormats) {
    if (std::ranges::find(f->suffixes, suffix) != f->suffixes.end()) return f;
  }
  return nullptr;
}

}  // namespace formats

/*
 * Turns a network into lines of space-separated decimal numbers and back. Writing puts a path on
 * the line of its higher slot, so it appears once. Reading first cuts the text into lines and
 * checks their number, then consumes each line from the left by shrinking one string_view until it
 * is empty. The views point into the caller's text, and only numbers are kept in the result.
 */
#include "formats/network_file.h"

#include "model/conversions.h"

namespace formats {

std::string FormatNetwork(const model::Network& network) {
  std::string text;
  text.reserve(network.VertexCount() * 64);
  for (const model::Slot slot : network.Slots()) {
    const model::Position p = network.PositionOf(slot);
    text += std::to_string(slot);
    text += ' ';
    text += std::to_string(p.left);
    text += ' ';
    text += std::to_string(p.top);
    for (const model::PathRef path : network.PathsBelow(slot)) {
      text += ' ';
      text += std::to_string(path.lower);
      text += ' ';
      text += std::to_string(path.length);
    }
    text += "\r\n";
  }
  return text;
}

namespace {

// At most `most` lines and the start of one more: a file of a million empty
// lines is refused as soon as its line 100 is met.
std::vector<std::string_view> SplitLines(std::string_view text, size_t most) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size() && lines.size() <= most) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF counts as one line end, so it yields no empty line in between. A break at the very end
    // of the text adds no line either, as start then equals the size.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

// The text before the first space, which is then removed with the space.
std::string_view TakeToken(std::string_view& t) {
  // Call only after HasSpace: without a space, npos + 1 wraps to 0 and the token would never be
  // removed.
  const size_t space = t.find(' ');
  const std::string_view token = t.substr(0, space);
  t.remove_prefix(space + 1);
  return token;
}

bool HasSpace(std::string_view t) { return t.find(' ') != std::string_view::npos; }

}  // namespace

model::NetworkData ParseNetwork(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text, model::kMaxSlots);
  if (lines.size() > static_cast<size_t>(model::kMaxSlots)) {
    throw model::Error::TooManyVertices(model::kMaxSlots + 1);
  }
  model::NetworkData data;
  data.vertices.resize(lines.size());
  // "3 120 80 1 45" on the third line gives left 120, top 80 and the pair {3, 1, 45}.
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view t = lines[i];
    model::NetworkData::Vertex& v = data.vertices[i];
    if (HasSpace(t)) TakeToken(t);  // the line's own label
    if (HasSpace(t)) v.position.left = model::StrToInt(TakeToken(t));
    if (HasSpace(t)) {
      v.position.top = model::StrToInt(TakeToken(t));
    } else {
      v.position.top = model::StrToInt(t);
      t = {};
    }
    while (!t.empty()) {
      // A lone last number has no partner before it, so the empty text goes to StrToInt, which
      // refuses it.
      const std::string_view partner = HasSpace(t) ? TakeToken(t) : std::string_view();
      const std::int32_t j = model::StrToInt(partner);
      std::int32_t length;
      if (HasSpace(t)) {
        length = model::StrToInt(TakeToken(t));
      } else {
        length = model::StrToInt(t);
        t = {};
      }
      // Checked before the casts to Slot. The line count is already known, so a partner may stand
      // on a later line.
      if (j < 1 || static_cast<size_t>(j) > lines.size()) {
        throw model::Error::NoSuchPartner(static_cast<int>(i + 1), j,
                                          static_cast<int>(lines.size()));
      }
      data.pairs.push_back({static_cast<model::Slot>(i + 1), static_cast<model::Slot>(j), length});
    }
  }
  return data;
}

void WriteNetworkFile(const model::Network& network, const std::string& name, WriteFunction write) {
  WriteFileSafely(name, FormatNetwork(network), write);
}

}  // namespace formats

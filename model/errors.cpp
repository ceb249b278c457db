/*
 * Builds the error values and makes foreign bytes fit to show. Printable walks its input one UTF-8
 * sequence at a time and escapes what does not decode or would disturb a display. The factories
 * keep the bytes as they came, shortened by Quote. ForeignLengths and MalformedXml go through
 * Foreign, then add their own fields.
 */
#include "model/errors.h"

#include <cerrno>
#include <utility>

namespace model {

namespace {

// The length of the UTF-8 sequence at the front of `bytes` and the code point
// it encodes; 0 when it is not one (overlong, a surrogate, past U+10FFFF, cut).
std::size_t Utf8Sequence(std::string_view bytes, char32_t& code) {
  // The cast matters because plain char may be signed, which would break the range tests. Callers
  // pass at least one byte.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // Checked before the loop, which reads up to byte(length - 1).
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below 0x800, and F4 90 80 80
  // to 0x110000.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool Hidden(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string Printable(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t code = 0;
    const std::size_t length = Utf8Sequence(bytes, code);
    // Only one byte is dropped, so decoding can resume at the next: E2 41 gives \xE2 and then a
    // plain A.
    if (length == 0) {
      const auto b = static_cast<unsigned char>(bytes.front());
      shown += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
      bytes.remove_prefix(1);
      continue;
    }
    if (!Hidden(code)) {
      shown.append(bytes.substr(0, length));
    } else if (code < 0x80) {
      shown += {'\\', 'x', kHex[code >> 4], kHex[code & 15]};
    } else {
      // Four digits are enough, as Hidden accepts nothing above 0x2069.
      shown += {'\\',
                'u',
                kHex[(code >> 12) & 15],
                kHex[(code >> 8) & 15],
                kHex[(code >> 4) & 15],
                kHex[code & 15]};
    }
    bytes.remove_prefix(length);
  }
  return shown;
}

std::string Error::Quote(std::string_view text) {
  if (text.size() <= kQuoteLimit) return std::string(text);
  // The byte at the cut decides: if it continues a character, the cut moves back to that
  // character's lead. A two-byte character at offsets 39 and 40 is left out whole, giving 39 bytes
  // plus the three of the ellipsis.
  size_t end = kQuoteLimit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "\xE2\x80\xA6";
}

Error Error::Foreign(Kind kind, Place place, std::string_view text) {
  // The XML reader's own words are not the file's, and are whole.
  Error error(kind, kind == Kind::MalformedXml ? std::string(text) : Quote(text));
  place.id = Quote(place.id);
  place.source = Quote(place.source);
  place.target = Quote(place.target);
  error.place_ = std::move(place);
  return error;
}

Error Error::ForeignLengths(Kind kind, Place place, std::int32_t earlier, std::int32_t later) {
  Error error = Foreign(kind, std::move(place));
  error.earlier_ = earlier;
  error.later_ = later;
  return error;
}

Error Error::MalformedXml(Place place, XmlFault fault, std::string_view words) {
  Error error = Foreign(Kind::MalformedXml, std::move(place), words);
  error.xmlFault_ = fault;
  return error;
}

Error Error::FromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return {Kind::AccessDenied, {}};
    case ENOSPC:
    case EDQUOT:
      return {Kind::DiskFull, {}};
    default:
      // The third argument is the line, so the errno has to come fourth to reach osError().
      return {Kind::Io, {}, 0, error};
  }
}

}  // namespace model

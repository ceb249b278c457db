/*
 * Builds the errors that need more than a constructor call: foreign refusals, whose quoted text
 * and place are shortened first, and write failures sorted by errno.
 */
#include "model/errors.h"

#include <cerrno>
#include <utility>

namespace model {

std::string Error::Quote(std::string_view text) {
  if (text.size() <= kQuoteLimit) return std::string(text);
  // When byte 40 continues a UTF-8 character, the cut moves back to that character's first byte:
  // one at bytes 39 to 41 is dropped whole, leaving 39 bytes before the ellipsis.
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
      return {Kind::Io, {}, 0, error};
  }
}

}  // namespace model

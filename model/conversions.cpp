/*
 * Converts by hand rather than with a library parser, so that any blank, stray character or
 * out-of-range number ends in the same error.
 */
#include "model/conversions.h"

#include "model/errors.h"

namespace model {

std::int32_t StrToInt(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) throw Error::NotAnInteger(text);
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw Error::NotAnInteger(text);
    value = value * 10 + (c - '0');
    // Checking per digit keeps long input from overflowing; 2147483648 passes here because
    // "-2147483648" is valid.
    if (value > std::int64_t{1} << 31) throw Error::NotAnInteger(text);
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) throw Error::NotAnInteger(text);
  return static_cast<std::int32_t>(value);
}

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

}  // namespace model

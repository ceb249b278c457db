#include "model/conversions.h"

#include <charconv>

namespace model {

ConversionError::ConversionError(std::string_view text)
    : UserError("'" + std::string(text) + "' is not a valid integer value") {}

std::int32_t StrToInt(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) throw ConversionError(text);
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw ConversionError(text);
    value = value * 10 + (c - '0');
    if (value > std::int64_t{1} << 31) throw ConversionError(text);
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) throw ConversionError(text);
  return static_cast<std::int32_t>(value);
}

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

}  // namespace model

// Integer to text and back, with the conversion error users see.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace model {

// A failure that ends the running command and is shown to the user as is.
class UserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConversionError : public UserError {
 public:
  explicit ConversionError(std::string_view text);
};

// An optional sign and decimal digits within the signed 32-bit range;
// anything else raises ConversionError naming the text.
std::int32_t StrToInt(std::string_view text);
std::string IntToStr(std::int32_t value);

}  // namespace model

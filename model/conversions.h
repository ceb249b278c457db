// Integer to text and back, as the classic run-time library does it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// An optional sign and decimal digits within the signed 32-bit range;
// anything else throws Error::NotAnInteger naming the text.
std::int32_t StrToInt(std::string_view text);
std::string IntToStr(std::int32_t value);

}  // namespace model

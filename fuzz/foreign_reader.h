// What a fuzz target of another tool's format checks: any bytes either read
// or are refused with a typed error; a network that reads holds what a
// network may hold, and writes out and reads back to the same network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/errors.h"
#include "model/network.h"

namespace fuzz {

inline void CheckForeignReader(model::Network (*parse)(std::string_view),
                               std::string (*format)(const model::Network&),
                               const std::uint8_t* data, std::size_t size) {
  model::Network read;
  try {
    read = parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const model::Error&) {
    return;
  }
  const int n = read.VertexCount();
  if (n > model::kMaxSlots) std::abort();
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      const model::Slot a = static_cast<model::Slot>(i), b = static_cast<model::Slot>(j);
      const std::int32_t length = read.Length(a, b);
      if (length < 0 || length != read.Length(b, a) || (i == j && length != 0)) std::abort();
      if (read.TreeMark(a, b) != read.TreeMark(b, a) || (read.TreeMark(a, b) && length == 0)) {
        std::abort();
      }
    }
  }
  if (!(parse(format(read)) == read)) std::abort();
}

}  // namespace fuzz

// Any bytes either read as GML or are refused with a typed error; a network
// that reads holds what a network may hold, and writes out and reads back to
// the same network.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/errors.h"
#include "model/gml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::Network read;
  try {
    read = model::ParseGml(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const model::Error&) {
    return 0;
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
  if (!(model::ParseGml(model::FormatGml(read)) == read)) std::abort();
  return 0;
}

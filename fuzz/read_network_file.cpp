// Any bytes either load or fail with the user's message; a network that
// loads writes out and reads back to the same vertices and paths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "model/network_file.h"
#include "model/plain_circle.h"

namespace {

struct Loaded : model::PlainNetwork {
  explicit Loaded(const model::NetworkData& data) {
    model::PlaceNetwork(store, data, [this](int left, int top) { return NewCircle(left, top); });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::NetworkData parsed;
  try {
    parsed = model::ParseNetwork(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const model::UserError&) {
    return 0;
  }
  if (parsed.vertices.size() > model::kMaxSlots) std::abort();
  const Loaded first(parsed);
  const Loaded second(model::ParseNetwork(model::FormatNetwork(first.store)));
  if (second.store.VertexCount != first.store.VertexCount) std::abort();
  const int n = first.store.VertexCount;
  for (int i = 1; i <= n; ++i) {
    if (second.circles[i - 1]->left != first.circles[i - 1]->left ||
        second.circles[i - 1]->top != first.circles[i - 1]->top) {
      std::abort();
    }
    for (int j = 1; j < i; ++j) {
      const std::int32_t want = first.store.Lengths[i][j] > 0 ? first.store.Lengths[i][j] : 0;
      if (second.store.Lengths[i][j] != want || second.store.Lengths[j][i] != want) std::abort();
    }
  }
  return 0;
}

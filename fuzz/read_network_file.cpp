// Any bytes either load or fail with the user's message; a network that
// loads writes out and reads back to the same vertices and paths, and every
// path it holds has a geometry with both ends on their rims, whatever the
// positions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "drawing/path_geometry.h"
#include "model/network_file.h"
#include "model/plain_circle.h"

namespace {

struct Loaded : model::PlainNetwork {
  explicit Loaded(const model::NetworkData& data) {
    model::PlaceNetwork(store, data, [this](int left, int top) { return NewCircle(left, top); });
  }
};

// Within a pixel of the rim of the circle whose top-left corner is (left, top).
bool OnRim(std::int64_t x, std::int64_t y, std::int32_t left, std::int32_t top) {
  const std::int64_t ox = x - (std::int64_t{left} + drawing::kRadius);
  const std::int64_t oy = y - (std::int64_t{top} + drawing::kRadius);
  const std::int64_t d2 = ox * ox + oy * oy;
  return (drawing::kRadius - 1) * (drawing::kRadius - 1) <= d2 &&
         d2 <= (drawing::kRadius + 1) * (drawing::kRadius + 1);
}

void CheckGeometry(const model::NetworkData& data) {
  for (const model::NetworkData::Pair& pair : data.pairs) {
    const model::NetworkData::Vertex& a = data.vertices.at(pair.from - 1);
    const model::NetworkData::Vertex& b = data.vertices.at(pair.to - 1);
    const drawing::PathPoints ab = drawing::PathGeometry(a.left, a.top, b.left, b.top);
    const drawing::PathPoints ba = drawing::PathGeometry(b.left, b.top, a.left, a.top);
    if (!OnRim(ab.x1, ab.y1, a.left, a.top) || !OnRim(ab.x2, ab.y2, b.left, b.top)) std::abort();
    if (a.left != b.left || a.top != b.top) {
      if (ba.x1 != ab.x2 || ba.y1 != ab.y2 || ba.x2 != ab.x1 || ba.y2 != ab.y1) std::abort();
    }
    if (ba.lx != ab.lx || ba.ly != ab.ly) std::abort();
    const std::int64_t sx = ab.x1 + ab.x2, sy = ab.y1 + ab.y2;
    if (std::abs(2 * ab.lx - sx) > 1 || std::abs(2 * (ab.ly - 7) - sy) > 1) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::NetworkData parsed;
  try {
    parsed = model::ParseNetwork(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const model::UserError&) {
    return 0;
  }
  if (parsed.vertices.size() > model::kMaxSlots) std::abort();
  CheckGeometry(parsed);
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

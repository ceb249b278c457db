// Any bytes either load or fail with the user's message; a network that
// loads writes out and reads back to the same vertices and paths, and every
// path it holds has a geometry with both ends on their rims, whatever the
// positions. The bytes also go through a file on disk and the checked read,
// which gives back exactly them or refuses them for their size.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/path_geometry.h"
#include "formats/file_io.h"
#include "formats/network_file.h"

namespace {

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
    const model::Position pa = a.position, pb = b.position;
    const drawing::PathPoints ab = drawing::PathGeometry(pa.left, pa.top, pb.left, pb.top);
    const drawing::PathPoints ba = drawing::PathGeometry(pb.left, pb.top, pa.left, pa.top);
    if (!OnRim(ab.x1, ab.y1, pa.left, pa.top) || !OnRim(ab.x2, ab.y2, pb.left, pb.top))
      std::abort();
    if (pa != pb) {
      if (ba.x1 != ab.x2 || ba.y1 != ab.y2 || ba.x2 != ab.x1 || ba.y2 != ab.y1) std::abort();
    }
    if (ba.lx != ab.lx || ba.ly != ab.ly) std::abort();
    const std::int64_t sx = ab.x1 + ab.x2, sy = ab.y1 + ab.y2;
    if (std::abs(2 * ab.lx - sx) > 1 || std::abs(2 * (ab.ly - 7) - sy) > 1) std::abort();
  }
}

// Small, so that both sides of the limit are met often.
constexpr std::size_t kScratchLimit = 512;

void CheckFileRead(std::string_view bytes) {
  // Plain characters, not a string: the file is removed at exit, after
  // static strings are gone.
  static char scratchName[] = "/tmp/rebrovik-fuzz-XXXXXX";
  static const std::string scratch = [] {
    const int fd = ::mkstemp(scratchName);
    if (fd < 0) std::abort();
    ::close(fd);
    std::atexit([] { ::unlink(scratchName); });
    return std::string(scratchName);
  }();
  // Written plainly: the safe save syncs to disk, which would slow the search
  // a hundredfold.
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::abort();
  }
  ::close(fd);
  try {
    if (formats::ReadFileText(scratch, kScratchLimit) != bytes) std::abort();
    if (bytes.size() > kScratchLimit) std::abort();
  } catch (const model::Error& e) {
    if (e.kind() != model::Error::Kind::TooLarge || bytes.size() <= kScratchLimit) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckFileRead(std::string_view(reinterpret_cast<const char*>(data), size));
  model::NetworkData parsed;
  try {
    parsed = formats::ParseNetwork(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const model::Error&) {
    return 0;
  }
  if (parsed.vertices.size() > model::kMaxSlots) std::abort();
  CheckGeometry(parsed);
  const model::Network first = model::NetworkFromData(parsed);
  const model::Network second =
      model::NetworkFromData(formats::ParseNetwork(formats::FormatNetwork(first)));
  if (second.VertexCount() != first.VertexCount()) std::abort();
  for (const model::Slot a : first.Slots()) {
    if (second.PositionOf(a) != first.PositionOf(a)) std::abort();
  }
  // What was written is every path, and only paths.
  model::NetworkData kept = model::DataOf(second);
  std::vector<model::NetworkData::Pair> paths;
  for (const model::PathRef p : first.Paths()) paths.push_back({p.lower, p.higher, p.length});
  if (kept.pairs != paths) std::abort();
  return 0;
}

// The pixels of a 32-bit image as the surface's own writers use them: taken
// once per drawing call, so that no row or pixel goes through QImage.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelGrid {
  std::uint32_t* bits = nullptr;
  std::ptrdiff_t stride = 0;  // in pixels
  int width = 0, height = 0;

  std::uint32_t* Row(int y) const { return bits + y * stride; }
};

}  // namespace platform

#include "drawing/canvas.h"

#include <cmath>

namespace drawing {

namespace {
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

Color InkOn(Color fill) {
  const double luminance =
      0.2126 * Linear(fill.r) + 0.7152 * Linear(fill.g) + 0.0722 * Linear(fill.b);
  // Contrast with black is (L + 0.05) / 0.05, with white 1.05 / (L + 0.05).
  return (luminance + 0.05) * (luminance + 0.05) >= 0.05 * 1.05 ? kBlack : kWhite;
}

}  // namespace drawing

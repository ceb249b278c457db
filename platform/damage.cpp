#include "platform/damage.h"

#include <algorithm>
#include <cmath>

#include "platform/segment_clip.h"

namespace platform {

TileMask::TileMask(QSize surface)
    : columns_((surface.width() + kTile - 1) / kTile),
      rows_((surface.height() + kTile - 1) / kTile),
      tiles_(static_cast<size_t>(columns_) * rows_, 0) {}

void TileMask::Mark(int column, int row) {
  std::uint8_t& tile = tiles_[row * columns_ + column];
  marked_ += tile == 0;
  tile = 1;
}

void TileMask::AddBox(std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
  const std::int64_t c0 = std::max<std::int64_t>(0, left / kTile - (left < 0 ? 1 : 0));
  const std::int64_t r0 = std::max<std::int64_t>(0, top / kTile - (top < 0 ? 1 : 0));
  const std::int64_t c1 = std::min<std::int64_t>(columns_ - 1, right < 0 ? -1 : right / kTile);
  const std::int64_t r1 = std::min<std::int64_t>(rows_ - 1, bottom < 0 ? -1 : bottom / kTile);
  for (std::int64_t r = r0; r <= r1; ++r) {
    for (std::int64_t c = c0; c <= c1; ++c) Mark(static_cast<int>(c), static_cast<int>(r));
  }
}

// Walks the line in steps of a quarter tile, marking the tiles within the
// margin of each step and the step's own reach; only the part of the line
// near the surface is walked.
void TileMask::AddLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       int margin) {
  // Only the part on the surface grown by the margin.
  const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  const auto part = ClipSegment(static_cast<double>(x1), static_cast<double>(y1), dx, dy,
                                {-margin - 1.0, -margin - 1.0, columns_ * kTile + margin + 1.0,
                                 rows_ * kTile + margin + 1.0});
  if (!part) return;
  const auto [t0, t1] = *part;
  const double ax = static_cast<double>(x1) + t0 * dx, ay = static_cast<double>(y1) + t0 * dy;
  const double bx = static_cast<double>(x1) + t1 * dx, by = static_cast<double>(y1) + t1 * dy;
  const double length = std::hypot(bx - ax, by - ay);
  constexpr int kStep = kTile / 4;
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
  // Every point of the line lies within half a step of a step's point.
  const int reach = margin + 1 + kStep / 2;
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    const auto x = static_cast<std::int64_t>(std::floor(ax + f * (bx - ax)));
    const auto y = static_cast<std::int64_t>(std::floor(ay + f * (by - ay)));
    AddBox(x - reach, y - reach, x + reach, y + reach);
  }
}

QRegion TileMask::Region() const {
  QRegion region;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_;) {
      if (!Has(c, r)) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < columns_ && Has(c, r)) ++c;
      region += QRect(start * kTile, r * kTile, (c - start) * kTile, kTile);
    }
  }
  return region;
}

DamageCanvas::DamageCanvas(TileMask& mask, const SurfaceCanvas& surface, int penWidth)
    : mask_(mask), surface_(surface), margin_(penWidth + 1) {}

void DamageCanvas::MoveTo(std::int64_t x, std::int64_t y) {
  x_ = x;
  y_ = y;
}

void DamageCanvas::LineTo(std::int64_t x, std::int64_t y) {
  mask_.AddLine(x_, y_, x, y, margin_);
  MoveTo(x, y);
}

void DamageCanvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  // As far as the surface lets the text's ink and box reach.
  const drawing::Canvas::Box r = surface_.TextReach(x, y, text);
  mask_.AddBox(r.left, r.top, r.right, r.bottom);
}

}  // namespace platform

// Where on the surface some drawing would land: a coarse mask of square
// tiles, built by drawing through a canvas that only marks what it would
// touch. A repaint of a change paints just these tiles.
#pragma once

#include <QRegion>
#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/canvas.h"
#include "platform/surface_canvas.h"

namespace platform {

class TileMask {
 public:
  static constexpr int kTile = 16;

  // The surface's size in logical pixels.
  explicit TileMask(QSize surface);

  // A line from (x1, y1) to (x2, y2) and everything within `margin` of it;
  // the ends may lie anywhere, far off the surface included.
  void AddLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int margin);
  // The box with corners (left, top) and (right, bottom), inclusive.
  void AddBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  bool Has(int column, int row) const { return tiles_[row * columns_ + column] != 0; }
  // More than half the tiles are marked: a repaint of the whole area costs
  // no more than one of the mask's tiles.
  bool MostlyMarked() const { return 2 * marked_ > columns_ * rows_; }
  // The marked tiles as rectangles, a row's neighbours joined.
  QRegion Region() const;

 private:
  void Mark(int column, int row);

  int columns_, rows_;
  std::vector<std::uint8_t> tiles_;
  int marked_ = 0;
};

// Draws nothing: marks in a mask the tiles that the same calls on the
// surface would touch, labels with room for the ink around their box, as
// the surface measures them.
class DamageCanvas : public drawing::Canvas {
 public:
  DamageCanvas(TileMask& mask, const SurfaceCanvas& surface, int penWidth);

  void MoveTo(std::int64_t x, std::int64_t y) override;
  void LineTo(std::int64_t x, std::int64_t y) override;
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;
  void SetPenColor(drawing::Color) override {}

 private:
  TileMask& mask_;
  const SurfaceCanvas& surface_;
  int margin_;
  std::int64_t x_ = 0, y_ = 0;
};

}  // namespace platform

// The few drawing operations the paint pass and the path tool need, so the
// drawing code runs against a recording canvas in tests and the window's
// surface in the program.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace drawing {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Color, Color) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kLime{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kSkyBlue{166, 202, 240};
inline constexpr Color kAqua{0, 255, 255};
inline constexpr Color kWhite{255, 255, 255};

// Black or white, whichever stands further from the fill in contrast (the
// relative luminance of sRGB): what a number written on a circle reads in.
Color InkOn(Color fill);

class Canvas {
 public:
  virtual ~Canvas() = default;
  // 64-bit, as a path to a far 32-bit position ends beyond the range of int.
  virtual void MoveTo(std::int64_t x, std::int64_t y) = 0;
  // A line from the current position in the pen's colour, width and mode;
  // the end point becomes the current position.
  virtual void LineTo(std::int64_t x, std::int64_t y) = 0;
  // Text with its top-left corner at (x, y), in the font's colour, on the
  // brush's colour when the brush is solid.
  virtual void TextOut(std::int64_t x, std::int64_t y, const std::string& text) = 0;
  virtual void SetPenColor(Color color) = 0;
  // Whether drawing within the box, given by its inclusive corners, could
  // change anything; a canvas that draws only part of itself says no for a
  // box away from that part, and a pass skips the work of what lies there.
  virtual bool MayTouch(std::int64_t /*left*/, std::int64_t /*top*/, std::int64_t /*right*/,
                        std::int64_t /*bottom*/) const {
    return true;
  }
  // The same for everything within `reach` of the segment from (x1, y1) to
  // (x2, y2): at least as tight as its box grown by the reach.
  virtual bool MayTouchNear(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                            std::int64_t reach) const {
    return MayTouch(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                    std::max(y1, y2) + reach);
  }
  // How far the ink of a label may reach from its corner: back (left and
  // up), right, and `each` further right for every character, and down.
  struct Reach {
    std::int64_t back, right, down, each;
  };
  virtual Reach LabelReach() const { return {160, 160, 160, 0}; }
  // A box, by its inclusive corners, outside which drawing changes nothing:
  // a pass skips most of what lies away from a small repaint without asking
  // of each path.
  struct Box {
    std::int64_t left, top, right, bottom;
  };
  virtual Box Reachable() const {
    return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min(),
            std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()};
  }
};

}  // namespace drawing

// The window's persistent drawing surface with the drawing state of a classic
// desktop canvas: tools draw on it at once, and the screen shows a copy.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRegion>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/canvas.h"
#include "platform/glyph_ink.h"
#include "platform/pixel_grid.h"

namespace platform {

enum class PenMode { Copy, NotXor };
enum class BrushStyle { Solid, Clear };

QColor ToQColor(drawing::Color c);

class SurfaceCanvas : public QObject, public drawing::Canvas {
  Q_OBJECT

 public:
  struct Position {
    std::int64_t x = 0, y = 0;
    friend bool operator==(Position, Position) = default;
  };

  // size in logical pixels; the image holds size * devicePixelRatio pixels.
  SurfaceCanvas(QSize size, qreal devicePixelRatio);

  // Anything that falls outside the surface is clipped away exactly; ends
  // further than 2^40 pixels out are first pulled in to that distance, which
  // no path comes near.
  void MoveTo(std::int64_t x, std::int64_t y) override;
  void LineTo(std::int64_t x, std::int64_t y) override;
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override;
  bool MayTouch(std::int64_t left, std::int64_t top, std::int64_t right,
                std::int64_t bottom) const override;
  bool MayTouchNear(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                    std::int64_t reach) const override;
  // The box TextOut itself tests a number against.
  Reach LabelReach() const override;
  // The logical pixels drawing may reach: the clip's, or the whole surface's.
  std::int64_t ReachableArea() const;
  Box Reachable() const override {
    const QRect r = clipped_ ? clipBounds_ : WholeSurface();
    return {r.left(), r.top(), r.right(), r.bottom()};
  }
  // The width of the box TextOut gives a text, and the height of a line.
  int TextWidth(const std::string& text) const;
  int TextHeight() const { return Numbers().height; }
  // The logical box, inclusive, outside which TextOut(x, y, text) changes
  // no pixel: a number's by its glyphs' ink, other text's by its box grown
  // a line's height each way.
  Box TextReach(std::int64_t x, std::int64_t y, const std::string& text) const;
  void SetPenColor(drawing::Color color) override { penColor_ = qRgb(color.r, color.g, color.b); }

  QColor PenColor() const { return QColor::fromRgb(penColor_); }
  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int width) { penWidth_ = width; }
  PenMode Mode() const { return penMode_; }
  void SetPenMode(PenMode mode) { penMode_ = mode; }
  QColor BrushColor() const { return brushColor_; }
  void SetBrushColor(QColor color) {
    brushColor_ = color;
    brushRgb_ = color.rgb();
  }
  BrushStyle Brush() const { return brushStyle_; }
  void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
  QColor FontColor() const { return fontColor_; }
  void SetFontColor(QColor color) {
    fontColor_ = color;
    fontRgb_ = color.rgb();
  }
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  Position PenPos() const { return penPos_; }

  // Everything besides the font that the pixels of an operation depend on.
  struct DrawingState {
    QColor pen;
    int penWidth;
    PenMode penMode;
    QColor brush;
    BrushStyle brushStyle;
    QColor font;
    friend bool operator==(const DrawingState&, const DrawingState&) = default;
  };
  DrawingState State() const {
    return {PenColor(), penWidth_, penMode_, brushColor_, brushStyle_, fontColor_};
  }
  void SetState(const DrawingState& state);

  // Paints with the brush every pixel reachable from (x, y) without crossing
  // a pixel of the border colour; with no border colour nothing stops it but
  // the surface's edges.
  void FloodFill(int x, int y, std::optional<QColor> border);
  void Fill(QColor color);

  // Every pixel of a picture taken of the surface (its Image()) put back.
  void PutBack(const QImage& picture);
  // Confines every drawing operation, Fill included, to the logical region,
  // until ClearClip: a repaint of a region draws there alone, and nothing
  // outside it is read, written or copied.
  void SetClip(const QRegion& region);
  void ClearClip() {
    clip_.clear();
    clipParts_.clear();
    clipped_ = false;
  }

  // Makes this canvas a view of another's pixels for the device rows
  // [top, bottom): its drawing state, its clip cut to those rows, its number
  // glyphs made ready and shared. Passes drawn on views of disjoint rows, on
  // threads of their own, give the pixels of one pass on the whole, as
  // each view writes its own rows alone, in the same order. The other's
  // pixels must stay where they are, and it undrawn on, while a view draws.
  void ViewRowsOf(SurfaceCanvas& whole, int top, int bottom);

  const QImage& Image() const { return image_; }
  qreal DevicePixelRatio() const { return dpr_; }
  // In logical pixels.
  QSize Size() const { return logicalSize_; }

 signals:
  // The logical rectangle that an operation changed.
  void changed(const QRect& rect);

 private:
  // Whether a logical box, given by its inclusive corners, lies outside the clip.
  bool OutsideClip(std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom) const {
    return clipped_ && !MayTouch(left, top, right, bottom);
  }

  // A character of a number pre-rendered as coverage, so that the thousands
  // of labels of a repaint skip text layout.
  struct Glyph {
    QImage coverage;    // Format_Alpha8, device pixels
    QPoint offset;      // of the coverage's corner from the pen, device pixels
    qreal advance = 0;  // logical pixels
  };
  // The width of a number drawn from the cached glyphs, or none when the
  // text holds another character.
  std::optional<qreal> NumberWidth(const std::string& text) const;
  void DrawNumber(int x, int y, const std::string& text, qreal width);
  // The glyphs made ready for the font colour and the brush colour.
  const std::array<GlyphInk, 11>& Inks();
  // The device pixels of a logical box that lie on the surface.
  QRect DeviceBox(const QRect& logical) const;
  void FillDeviceRect(const PixelGrid& grid, const QRect& device, QRgb color);
  PixelGrid Pixels();
  // Runs draw(grid, x, y) on each part of the surface drawing may reach near
  // the device box: the whole grid at (0, 0), or, within a clip, a grid for
  // each of its rectangles that meets the box, its corner at (x, y).
  template <class Draw>
  void ForEachTarget(const QRect& deviceBox, Draw&& draw);
  QRect WholeSurface() const { return QRect(QPoint(0, 0), logicalSize_); }
  void SortByTops();
  // The part of a logical box, given by its inclusive corners, on the surface.
  QRect OnSurface(std::int64_t left, std::int64_t top, std::int64_t right,
                  std::int64_t bottom) const;
  // Tells where a line from one end to the other, and within the margin of
  // it, changed the surface.
  void TellLine(Position from, Position to, int margin);

  QImage image_;
  qreal dpr_;
  QSize logicalSize_;
  PixelGrid grid_;                // its bits are taken again by Pixels()
  std::vector<QRect> clip_;       // device pixels, disjoint
  QRect clipBounds_;              // logical
  std::vector<QRect> clipParts_;  // logical
  bool clipped_ = false;
  bool view_ = false;  // of another canvas's pixels, by ViewRowsOf
  QRgb penColor_ = qRgb(0, 0, 0);
  int penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  QColor brushColor_ = Qt::white;
  QRgb brushRgb_ = qRgb(255, 255, 255);
  BrushStyle brushStyle_ = BrushStyle::Solid;
  QColor fontColor_ = Qt::black;
  QRgb fontRgb_ = qRgb(0, 0, 0);
  QFont font_;
  struct NumberFont {
    int ascent = 0, height = 0;
    qreal widest = 0;              // advance
    std::array<Glyph, 11> glyphs;  // '0'..'9', '-'
    // Where any glyph's ink lies from its pen, device pixels, inclusive.
    QRect ink;
    // How far a number's ink and box reach out of its logical box [x, x +
    // width) x [y, y + height), each way, as NumberReach adds them.
    std::int64_t left = 0, up = 0, right = 0, down = 0;
  };
  // The logical box, inclusive, a number's ink and box lie within, the text
  // at (x, y) and `width` wide: a pass skips most labels of a small clip by
  // this.
  Box NumberReach(std::int64_t x, std::int64_t y, int width) const;
  // TextReach for a text of that box width, a number or not.
  Box TextReachOf(std::int64_t x, std::int64_t y, bool number, int width) const;
  const NumberFont& Numbers() const;
  mutable std::optional<NumberFont> numbers_;
  std::array<GlyphInk, 11> inks_;
  struct InkColors {
    QRgb font, brush;
    friend bool operator==(InkColors, InkColors) = default;
  };
  std::optional<InkColors> inkColors_;
  Position penPos_;
};

}  // namespace platform

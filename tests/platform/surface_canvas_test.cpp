/*
 * Draws on surface canvases and checks the result by reading pixels back from their images. The
 * early tests try one operation at a time against pixels worked out by hand. The clip tests draw
 * the same content twice, on one canvas without a clip and on another within one, and take the
 * first picture as the expected one. Pen, brush, font, clip and pen position stay in the canvas
 * between calls, so the order of calls matters: settings come before the drawing they affect, and
 * a line starts where the pen was last left.
 */
#include "platform/surface_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "drawing/paint.h"
#include "drawing/path_geometry.h"
#include "tests/model/networks.h"

namespace platform {
namespace {

// Takes a deep copy, so the snapshot shares no pixels with the canvas and later drawing cannot
// change it.
QImage Copy(const SurfaceCanvas& c) { return c.Image().copy(); }

// The window's font, pen and label colours, on a fill of its colour.
void DressAsTheWindow(SurfaceCanvas& c, BrushStyle brush, PenMode mode, const QColor& window) {
  // The size of -1 leaves the point size to Qt's default.
  c.SetFont(QFont(QStringLiteral("DejaVu Sans"), -1));
  c.SetPenWidth(2);
  c.SetPenMode(mode);
  c.SetBrushStyle(brush);
  c.SetBrushColor(window);
  c.SetFontColor(Qt::blue);
  // The fill comes under the clip too: where a test sets a clip before calling this, only the
  // clipped part takes the window's colour and the rest keeps the marker.
  c.Fill(window);
}

// Not-xor undoes itself: ~(~(d ^ p) ^ p) is d for any pixel d and pen p. With the black pen a
// channel of 240 turns into 15 and then back into 240, provided that both lines cover the same
// pixels exactly once each.
TEST(SurfaceCanvas, NotXorLineDrawnTwiceRestoresThePicture) {
  for (qreal dpr : {1.0, 2.0}) {
    SurfaceCanvas canvas({120, 80}, dpr);
    canvas.Fill(QColor(240, 240, 240));
    canvas.SetPenWidth(2);
    canvas.MoveTo(10, 10);
    canvas.LineTo(100, 60);  // something under the band
    canvas.TextOut(20, 40, "123");
    const QImage before = Copy(canvas);

    canvas.SetPenMode(PenMode::NotXor);
    canvas.MoveTo(5, 70);
    canvas.LineTo(110, 3);
    EXPECT_NE(Copy(canvas), before) << "the band shows";
    // The first band left the pen at (110, 3), so it must go back to the start for the second line
    // to run over the same pixels in the same direction.
    canvas.MoveTo(5, 70);
    canvas.LineTo(110, 3);
    EXPECT_EQ(Copy(canvas), before) << "dpr " << dpr;
  }
}

TEST(SurfaceCanvas, LineUsesPenColourAndWidthAndZeroLengthDrawsNothing) {
  SurfaceCanvas canvas({50, 50}, 1.0);
  canvas.Fill(Qt::white);
  canvas.SetPenWidth(2);
  canvas.SetPenColor(drawing::kLime);
  canvas.MoveTo(5, 20);
  canvas.LineTo(45, 20);
  EXPECT_EQ(canvas.Image().pixelColor(25, 20), QColor(0, 255, 0));
  // A pen of two pixels has no middle row. Row 20 must be covered, and the second row may lie on
  // either side, 19 or 21.
  const bool thick = canvas.Image().pixelColor(25, 19) == QColor(0, 255, 0) ||
                     canvas.Image().pixelColor(25, 21) == QColor(0, 255, 0);
  EXPECT_TRUE(thick) << "two pixels wide";
  // A line leaves the pen at its end, ready for the next one to go on from there.
  EXPECT_EQ(canvas.PenPos(), (SurfaceCanvas::Position{45, 20}));

  const QImage before = Copy(canvas);
  canvas.MoveTo(10, 40);
  canvas.LineTo(10, 40);
  EXPECT_EQ(Copy(canvas), before);
}

TEST(SurfaceCanvas, TextBackgroundFollowsBrushStyle) {
  SurfaceCanvas canvas({60, 30}, 1.0);
  canvas.Fill(QColor(10, 10, 10));
  canvas.SetBrushColor(Qt::white);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetFontColor(Qt::blue);
  canvas.TextOut(2, 2, "1");
  // (3, 3) is one pixel in from the label's corner at (2, 2): inside its box but clear of the
  // digit's strokes, so it shows the background alone. The clear brush below relies on the same
  // spot having no ink.
  EXPECT_EQ(canvas.Image().pixelColor(3, 3), QColor(Qt::white)) << "solid brush fills behind";

  // Wipes the white box of the first label, which would otherwise still be there when the clear
  // brush is checked.
  canvas.Fill(QColor(10, 10, 10));
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.TextOut(2, 2, "1");
  EXPECT_EQ(canvas.Image().pixelColor(3, 3), QColor(10, 10, 10)) << "clear brush leaves it";
}

TEST(SurfaceCanvas, FloodFillStopsAtBorderOrFillsEverything) {
  SurfaceCanvas canvas({40, 40}, 1.0);
  canvas.Fill(Qt::white);
  canvas.SetPenColor(drawing::kBlack);
  canvas.SetPenWidth(2);
  canvas.MoveTo(20, 0);
  // Rows 0 to 39 are the full height of the surface, so the line parts it in two with no gap for
  // the fill to leak through.
  canvas.LineTo(20, 39);
  canvas.SetBrushColor(Qt::red);
  // With a border colour the fill spreads from (5, 5) until it meets black, so it reaches the
  // bottom of the left half but not the right half.
  canvas.FloodFill(5, 5, QColor(Qt::black));
  EXPECT_EQ(canvas.Image().pixelColor(5, 35), QColor(Qt::red));
  EXPECT_EQ(canvas.Image().pixelColor(35, 5), QColor(Qt::white)) << "the border holds";

  canvas.SetBrushColor(Qt::green);
  // Without a border colour nothing stops the fill: it covers the red half, the black line at x =
  // 20 and the white half alike, and the points below take in each of them.
  canvas.FloodFill(5, 5, std::nullopt);
  for (QPoint p : {QPoint(5, 5), QPoint(20, 20), QPoint(35, 35), QPoint(39, 0)}) {
    EXPECT_EQ(canvas.Image().pixelColor(p), QColor(Qt::green));
  }
}

struct FarPartner {
  std::int32_t left, top;
};

class FarPath : public ::testing::TestWithParam<FarPartner> {};

// A path from the circle at (300, 200) to a partner at a far corner of the
// 32-bit range: what shows is the part of the one straight line that the
// geometry gives, leaving the near rim toward the partner.
TEST_P(FarPath, ShowsTheLineTowardThePartner) {
  const FarPartner far = GetParam();
  SurfaceCanvas canvas({679, 462}, 1.0);
  canvas.Fill(Qt::white);
  canvas.SetPenWidth(2);
  canvas.SetFontColor(Qt::blue);
  canvas.SetBrushStyle(BrushStyle::Clear);
  const drawing::PathPoints p = drawing::PathGeometry(300, 200, far.left, far.top);
  canvas.MoveTo(p.x1, p.y1);
  canvas.LineTo(p.x2, p.y2);
  canvas.TextOut(p.lx, p.ly, "7");

  const QImage& image = canvas.Image();
  const double x1 = static_cast<double>(p.x1), y1 = static_cast<double>(p.y1);
  const double ux = static_cast<double>(p.x2 - p.x1), uy = static_cast<double>(p.y2 - p.y1);
  const double length = std::hypot(ux, uy);
  // Positions are the corners of circles whose centres lie 15 further on, so the near centre is
  // (315, 215). The sums are done in double, because 15 added to the largest 32-bit value would
  // overflow an int.
  const double partnerX = far.left + 15.0 - 315.0, partnerY = far.top + 15.0 - 215.0;
  // The dot product over both lengths is the cosine of the angle between the drawn line and the
  // direction to the partner; above 0.999 means within about 2.6 degrees.
  EXPECT_GT((ux * partnerX + uy * partnerY) / (length * std::hypot(partnerX, partnerY)), 0.999)
      << "the line heads for the partner's centre";

  EXPECT_EQ(image.pixelColor(static_cast<int>(p.x1), static_cast<int>(p.y1)), QColor(Qt::black))
      << "starts on the rim at " << p.x1 << "," << p.y1;
  int onLine = 0;
  // Samples the ideal line every 5 pixels until it leaves the surface. The diagonal of 679 x 462
  // is about 821 pixels, so the limit of 1000 does not cut the walk short.
  for (double t = 0; t < 1000; t += 5) {
    const int px = static_cast<int>(std::lround(x1 + ux / length * t));
    const int py = static_cast<int>(std::lround(y1 + uy / length * t));
    if (!image.rect().contains(px, py)) break;
    EXPECT_EQ(image.pixelColor(px, py), QColor(Qt::black)) << "at " << t << " pixels out";
    ++onLine;
  }
  EXPECT_GT(onLine, 30) << "a long stretch of the line is on the surface";
  for (int py = 0; py < image.height(); ++py) {
    for (int px = 0; px < image.width(); ++px) {
      const QColor c = image.pixelColor(px, py);
      if (c == QColor(Qt::white)) continue;
      ASSERT_EQ(c, QColor(Qt::black)) << "only the line, the label is far away";
      // Splits the pixel's offset from the start into its distance along the line and its distance
      // across it. The limit of 1.5 leaves room for the two-pixel pen and for rounding to the
      // grid.
      const double ahead = ((px - x1) * ux + (py - y1) * uy) / length;
      const double aside = std::abs((px - x1) * uy - (py - y1) * ux) / length;
      ASSERT_GT(ahead, -1.5) << px << "," << py << " is behind the start";
      ASSERT_LT(aside, 1.5) << px << "," << py << " is off the line";
    }
  }
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
// Four partners lie in the corners of the 32-bit range. The last two share the circle's top or
// left, which makes the line exactly horizontal or vertical.
INSTANTIATE_TEST_SUITE_P(Corners, FarPath,
                         ::testing::Values(FarPartner{kMax, kMax}, FarPartner{kMin, kMin},
                                           FarPartner{kMax, kMin}, FarPartner{kMin, kMax},
                                           FarPartner{kMax, 200}, FarPartner{300, kMin}));

TEST(SurfaceCanvas, EndsAtTheLimitsOf64BitsClipWithoutOverflow) {
  SurfaceCanvas canvas({100, 80}, 2.0);
  canvas.Fill(Qt::white);
  canvas.SetPenWidth(2);
  constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
  // The ends are 2^64 - 1 apart on each axis, more than a signed 64-bit difference can hold, yet
  // the line still has to pass exactly through the diagonal of the surface.
  canvas.MoveTo(lo, lo);
  canvas.LineTo(hi, hi);
  for (int i = 0; i < 80; i += 7) {
    // At a pixel ratio of 2 the logical point (i, i) starts at device pixel (2i, 2i), and the
    // image is read in device pixels.
    EXPECT_EQ(canvas.Image().pixelColor(2 * i, 2 * i), QColor(Qt::black))
        << "the diagonal at " << i;
  }
  // Clipping applies to what is drawn only; the pen keeps the end it was given.
  EXPECT_EQ(canvas.PenPos(), (SurfaceCanvas::Position{hi, hi}));
  const QImage before = Copy(canvas);
  // A number and other text are drawn in different ways, so each is tried at a far corner.
  canvas.TextOut(hi, lo, "12");
  canvas.TextOut(lo, hi, "ab");
  canvas.MoveTo(hi, lo);
  canvas.LineTo(hi, hi);
  EXPECT_EQ(Copy(canvas), before) << "nothing of these reaches the surface";
}

// Drawing within a clip gives, inside the region, exactly the pixels of the
// same drawing without one, and leaves every pixel outside it as it was: the
// paint pass of a random network with far ends, labels on both brushes and
// the inverting pen, at both pixel ratios.
TEST(SurfaceCanvas, AClipConfinesDrawingAndKeepsItsPixels) {
  // A fixed seed gives the same network on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(-200, 700), y(-100, 500), length(-5, 999999);
  model::Network net;
  for (int i = 0; i < 40; ++i) net.AddVertex({x(rng), y(rng)});
  net.AddVertex({2000000000, -2000000000});
  for (const model::Slot a : net.Slots()) {
    for (const model::Slot b : net.Slots()) {
      // Taking b < a visits each pair once, and about a third of the pairs get a path.
      if (b < a && rng() % 3 == 0) net.SetLength(a, b, length(rng));
    }
  }
  for (const model::Slot a : net.Slots()) {
    if (a > 1 && rng() % 2 == 0) net.MarkPath(a, static_cast<model::Slot>(a - 1));
  }
  // A region over most of the area, and small ones, which the pass skips
  // most paths for.
  const QRegion regions[] = {QRegion(10, 40, 150, 70) + QRegion(300, 0, 16, 462) +
                                 QRegion(0, 200, 679, 3) + QRegion(600, 400, 79, 62),
                             QRegion(250, 180, 40, 30), QRegion(0, 300, 679, 12),
                             QRegion(640, 0, 39, 462)};
  const QColor marker(12, 34, 56), window(239, 239, 239);
  for (int which = 0; which < std::ssize(regions); ++which) {
    const QRegion& region = regions[which];
    for (const qreal dpr : {1.0, 2.0}) {
      for (const BrushStyle brush : {BrushStyle::Clear, BrushStyle::Solid}) {
        for (const PenMode mode : {PenMode::Copy, PenMode::NotXor}) {
          auto draw = [&](SurfaceCanvas& c) {
            DressAsTheWindow(c, brush, mode, window);
            drawing::PaintPaths(net, c);
            c.TextOut(200, 210, "лимон");  // not a number: drawn by Qt within the clip
          };
          SurfaceCanvas whole({679, 462}, dpr), part({679, 462}, dpr);
          draw(whole);
          // The marker goes on before the clip is set, so it covers the whole surface, and any
          // pixel that drawing changes outside the clip shows up against it.
          part.Fill(marker);
          part.SetClip(region);
          draw(part);
          part.ClearClip();
          // The clip is given in logical pixels but the image is compared in device pixels: at a
          // ratio of 2 the strip from x = 640, 39 wide, becomes columns 1280 to 1357.
          const QRegion device = QTransform::fromScale(dpr, dpr).map(region);
          int inside = 0, differ = 0;
          for (int py = 0; py < part.Image().height(); ++py) {
            for (int px = 0; px < part.Image().width(); ++px) {
              const bool in = device.contains(QPoint(px, py));
              inside += in;
              const QRgb want = in ? whole.Image().pixel(px, py) : marker.rgb();
              differ += part.Image().pixel(px, py) != want;
            }
          }
          EXPECT_EQ(differ, 0) << "region " << which << " dpr " << dpr << " brush " << int(brush)
                               << " mode " << int(mode);
          // Guards against a comparison of nothing; the smallest region, 40 x 30, still gives 1200
          // pixels at a ratio of 1.
          EXPECT_GT(inside, 1000);
        }
      }
    }
  }
}

// What the paint pass skips in a clip must leave no trace there: clips
// that catch only the end of a vertical path's label, which stands out of
// the circles' box, or only the pen's edge of a horizontal line, whose
// ideal line passes a pixel outside.
TEST(SurfaceCanvas, AClipOverTheEdgesOfAPathGetsTheirInk) {
  struct Case {
    const char* what;
    model::Position a, b;
    QRegion clip;
  } const cases[] = {
      {"label's end", {100, 100}, {100, 300}, QRegion(150, 205, 40, 40)},
      {"pen's edge", {100, 100}, {300, 100}, QRegion(140, 85, 20, 30)},
  };
  for (const Case& c : cases) {
    const model::Network net = model::testing::Built({c.a, c.b}, {{1, 2, 888888888}});
    SurfaceCanvas whole({400, 400}, 1), part({400, 400}, 1);
    for (SurfaceCanvas* canvas : {&whole, &part}) {
      canvas->SetFont(QFont(QStringLiteral("DejaVu Sans"), -1));
      canvas->SetPenWidth(2);
      canvas->SetFontColor(Qt::blue);
      canvas->Fill(Qt::white);
    }
    part.SetClip(c.clip);
    drawing::PaintPaths(net, whole);
    drawing::PaintPaths(net, part);
    int inked = 0;
    // At a ratio of 1 logical and device pixels are the same, so the clip's rectangles index the
    // image directly.
    for (const QRect& r : c.clip) {
      for (int py = r.top(); py <= r.bottom(); ++py) {
        for (int px = r.left(); px <= r.right(); ++px) {
          ASSERT_EQ(part.Image().pixel(px, py), whole.Image().pixel(px, py))
              << c.what << " " << px << "," << py;
          inked += whole.Image().pixel(px, py) != qRgb(255, 255, 255);
        }
      }
    }
    // Without ink in the clip the two pictures would agree even if the path had been wrongly
    // skipped.
    EXPECT_GT(inked, 10) << c.what << " reaches into the clip";
  }
}

// A clip of a pixel or two on ink of every slant and at every label's edge
// gets what the whole pass draws there: the pass skips a path by half-planes
// slanted around the clip, and none of them may cut off ink.
TEST(SurfaceCanvas, APixelOfAnyPathsInkClippedAloneIsDrawn) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> x(-60, 380), y(-60, 380), digits(1, 10);
  model::Network net;
  for (int i = 0; i < 24; ++i) net.AddVertex({x(rng), y(rng)});
  for (const model::Slot a : net.Slots()) {
    for (const model::Slot b : net.Slots()) {
      if (b >= a || rng() % 2 != 0) continue;
      const int n = digits(rng);
      std::int64_t length = 1;
      // Builds a number of n digits that starts with 1, so that labels come in all widths: n = 3
      // gives 100 to 199, and n = 10 gives at most 1999999999, which fits in 32 bits.
      for (int d = 1; d < n; ++d) length = length * 10 + static_cast<std::int64_t>(rng() % 10);
      net.SetLength(a, b, static_cast<std::int32_t>(std::min<std::int64_t>(length, INT32_MAX)));
    }
  }
  const QColor window(239, 239, 239), marker(12, 34, 56);
  for (const qreal dpr : {1.0, 1.5}) {
    for (const BrushStyle brush : {BrushStyle::Clear, BrushStyle::Solid}) {
      auto draw = [&](SurfaceCanvas& c) {
        DressAsTheWindow(c, brush, PenMode::Copy, window);
        drawing::PaintPaths(net, c);
      };
      const QSize size(320, 320);
      SurfaceCanvas whole(size, dpr), part(size, dpr);
      draw(whole);
      // Logical pixels with ink, each clipped alone, and its neighbour.
      std::vector<QPoint> inked;
      for (int py = 0; py < size.height(); ++py) {
        for (int px = 0; px < size.width(); ++px) {
          const QPoint device(static_cast<int>(px * dpr), static_cast<int>(py * dpr));
          if (whole.Image().pixel(device) != window.rgb()) inked.push_back({px, py});
        }
      }
      // Also keeps the index below in range, as the loop takes the first 300 of the shuffled
      // points.
      ASSERT_GT(inked.size(), 5000u);
      std::shuffle(inked.begin(), inked.end(), rng);
      int differ = 0;
      for (std::size_t i = 0; i < 300; ++i) {
        // Even turns clip a single pixel, odd ones that pixel and its right neighbour.
        const QRect clip(inked[i], QSize(1 + static_cast<int>(i % 2), 1));
        part.Fill(marker);
        part.SetClip(QRegion(clip));
        draw(part);
        // The canvas is used again on the next turn, and the marker must then reach the whole
        // surface, not just this clip.
        part.ClearClip();
        const QRegion device = QTransform::fromScale(dpr, dpr).map(QRegion(clip));
        for (const QRect& r : device) {
          for (int py = r.top(); py <= r.bottom(); ++py) {
            for (int px = r.left(); px <= r.right(); ++px) {
              differ += part.Image().pixel(px, py) != whole.Image().pixel(px, py);
            }
          }
        }
      }
      EXPECT_EQ(differ, 0) << "dpr " << dpr << " brush " << int(brush);
    }
  }
}

// A clip one logical pixel wide over each outermost row and column of a
// label's ink and box must get them: the pass and the canvas skip a label
// by how far its ink can reach, at every pixel ratio.
TEST(SurfaceCanvas, AStripOverALabelsOutermostInkGetsIt) {
  const model::Network net = model::testing::Built({{100, 100}, {250, 180}}, {{1, 2, 47}});
  const drawing::PathPoints path = drawing::PathGeometry(100, 100, 250, 180);
  struct Case {
    const char* what;
    std::function<void(SurfaceCanvas&)> label, without;
  } const cases[] = {
      {"all the characters", [](SurfaceCanvas& c) { c.TextOut(41, 37, "-0123456789"); },
       [](SurfaceCanvas&) {}},
      {"one", [](SurfaceCanvas& c) { c.TextOut(41, 37, "1"); }, [](SurfaceCanvas&) {}},
      {"a path's", [&](SurfaceCanvas& c) { drawing::PaintPaths(net, c); },
       [&](SurfaceCanvas& c) {
         // Draws the path's line without its label, from the same geometry, so that comparing the
         // two canvases leaves the label's pixels alone.
         c.MoveTo(path.x1, path.y1);
         c.LineTo(path.x2, path.y2);
       }},
  };
  const QSize size(300, 300);
  for (const Case& k : cases) {
    for (const qreal dpr : {1.0, 1.25, 1.5, 2.0}) {
      for (const BrushStyle brush : {BrushStyle::Clear, BrushStyle::Solid}) {
        auto ready = [&](SurfaceCanvas& c) {
          c.SetFont(QFont(QStringLiteral("DejaVu Sans"), -1));
          c.SetPenWidth(2);
          c.SetBrushStyle(brush);
          // Yellow differs from the white fill, so with the solid brush the label's whole box
          // counts as ink and not only its strokes.
          c.SetBrushColor(Qt::yellow);
          c.SetFontColor(Qt::blue);
          c.Fill(Qt::white);
        };
        SurfaceCanvas whole(size, dpr), bare(size, dpr);
        ready(whole);
        k.label(whole);
        ready(bare);
        k.without(bare);
        const QImage& a = whole.Image();
        QRect ink;  // device pixels the label changed
        for (int py = 0; py < a.height(); ++py) {
          for (int px = 0; px < a.width(); ++px) {
            if (a.pixel(px, py) != bare.Image().pixel(px, py)) ink |= QRect(px, py, 1, 1);
          }
        }
        ASSERT_FALSE(ink.isEmpty()) << k.what;
        // The logical strip whose device pixels, as a clip maps them, hold
        // the device row or column.
        auto holding = [&](int device, bool across) {
          // Dividing gives a first guess, such as 4 / 1.5 = 2 for device row 4. At fractional
          // ratios the mapping rounds, and the row may belong to the strip before or after, so
          // those are tried too.
          const int near = static_cast<int>(device / dpr);
          for (const int at : {near, near - 1, near + 1}) {
            const QRect r = across ? QRect(0, at, 300, 1) : QRect(at, 0, 1, 300);
            const QRect mapped = QTransform::fromScale(dpr, dpr).map(QRegion(r)).boundingRect();
            if ((across ? mapped.top() : mapped.left()) <= device &&
                device <= (across ? mapped.bottom() : mapped.right())) {
              return r;
            }
          }
          ADD_FAILURE() << "no strip holds " << device;
          return QRect();
        };
        auto row = [&](int device) { return holding(device, true); };
        auto column = [&](int device) { return holding(device, false); };
        for (const QRect& strip :
             {row(ink.top()), row(ink.bottom()), column(ink.left()), column(ink.right())}) {
          SurfaceCanvas part(size, dpr);
          part.Fill(Qt::red);
          part.SetClip(strip);
          // Runs after the clip is set, so its white fill replaces the red only inside the strip;
          // red that remains marks pixels the clip left out.
          ready(part);
          k.label(part);
          part.ClearClip();
          const QRect device =
              QTransform::fromScale(dpr, dpr).map(QRegion(strip)).boundingRect() & a.rect();
          int labelled = 0;
          for (int py = device.top(); py <= device.bottom(); ++py) {
            for (int px = device.left(); px <= device.right(); ++px) {
              if (part.Image().pixel(px, py) == qRgb(255, 0, 0)) continue;  // not in the clip
              labelled += a.pixel(px, py) != bare.Image().pixel(px, py);
              ASSERT_EQ(part.Image().pixel(px, py), a.pixel(px, py))
                  << k.what << " dpr " << dpr << " brush " << int(brush) << " strip " << strip.x()
                  << "," << strip.y() << " at " << px << "," << py;
            }
          }
          // At least one pixel of the label must lie in the strip, or the equality above would
          // prove nothing about the outermost ink.
          EXPECT_GT(labelled, 0) << k.what << " dpr " << dpr;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform

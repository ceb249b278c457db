#include "platform/surface_canvas.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

QImage Copy(const SurfaceCanvas& c) { return c.Image().copy(); }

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
  const bool thick = canvas.Image().pixelColor(25, 19) == QColor(0, 255, 0) ||
                     canvas.Image().pixelColor(25, 21) == QColor(0, 255, 0);
  EXPECT_TRUE(thick) << "two pixels wide";
  EXPECT_EQ(canvas.PenPos(), QPoint(45, 20));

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
  EXPECT_EQ(canvas.Image().pixelColor(3, 3), QColor(Qt::white)) << "solid brush fills behind";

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
  canvas.LineTo(20, 39);
  canvas.SetBrushColor(Qt::red);
  canvas.FloodFill(5, 5, QColor(Qt::black));
  EXPECT_EQ(canvas.Image().pixelColor(5, 35), QColor(Qt::red));
  EXPECT_EQ(canvas.Image().pixelColor(35, 5), QColor(Qt::white)) << "the border holds";

  canvas.SetBrushColor(Qt::green);
  canvas.FloodFill(5, 5, std::nullopt);
  for (QPoint p : {QPoint(5, 5), QPoint(20, 20), QPoint(35, 35), QPoint(39, 0)}) {
    EXPECT_EQ(canvas.Image().pixelColor(p), QColor(Qt::green));
  }
}

}  // namespace
}  // namespace platform

/*
 * Tests the round vertex widget from three sides: its slot, name and fill, the pixels it paints,
 * and the mouse reports it sends. Painting is checked by running two painters over copies of one
 * random background and comparing the images, so one painter is the measure of the other. Mouse
 * input goes in as Qt events, and lambdas connected to the widget's signals collect the reports,
 * which are compared at the end.
 */
#include "platform/vertex_circle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <random>

namespace platform {
namespace {

TEST(VertexCircle, NamedForItsSlotAndPaintedAsACircle) {
  QWidget area;
  area.resize(100, 100);
  VertexCircle circle(&area);
  EXPECT_EQ(circle.size(), QSize(30, 30));
  EXPECT_EQ(circle.Slot(), 0);
  circle.SetSlot(12);
  EXPECT_EQ(circle.Slot(), 12);
  EXPECT_EQ(circle.objectName(), "Shape12");
  EXPECT_EQ(circle.Fill(), QColor(166, 202, 240));

  circle.SetFill(QColor(0, 255, 255));
  const QImage image = circle.grab().toImage();
  EXPECT_EQ(image.pixelColor(15, 15), QColor(0, 255, 255)) << "filled";
  EXPECT_EQ(image.pixelColor(15, 1), QColor(0, 0, 0)) << "black outline inside the box";
  EXPECT_NE(image.pixelColor(1, 1), QColor(0, 255, 255)) << "the corners are not the circle's";
}

// The ready layers must give the rasterised circle's pixels exactly, over
// whatever lies beneath, wherever the circle lies and whatever is clipped.
TEST(VertexCircle, ReadyLayersPaintTheRasterisedPixels) {
  // The fixed seed gives the same backgrounds, colours, places and clips on each run, so the
  // format, scale and round in a failure message name a case that can be repeated.
  std::mt19937 random(7);
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const int scale : {1, 2}) {
      for (int round = 0; round < 40; ++round) {
        QImage beneath(QSize(90, 70) * scale, format);
        beneath.setDevicePixelRatio(scale);
        for (int y = 0; y < beneath.height(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(beneath.scanLine(y));
          // The alpha byte is forced to 255, which makes any random colour a valid pixel in the
          // premultiplied format too.
          for (int x = 0; x < beneath.width(); ++x) line[x] = 0xff000000u | (random() & 0xffffffu);
        }
        const QColor fill =
            round % 4 ? QColor::fromRgb(0xff000000u | random()) : QColor(166, 202, 240);
        // The corner is at most (59, 39), so the 30 x 30 circle ends by column 89 and row 69 and
        // lies inside the 90 x 70 background; cutting is left to the clip.
        const QPoint at(static_cast<int>(random() % 60), static_cast<int>(random() % 40));
        QRegion clip;
        for (int i = 0; i < 3; ++i) {
          clip += QRect(static_cast<int>(random() % 90), static_cast<int>(random() % 70), 25, 20);
        }
        QImage rasterised = beneath.copy(), layered = beneath.copy();
        for (QImage* image : {&rasterised, &layered}) {
          QPainter p(image);
          // Odd rounds are clipped. The region is set before the translation, so it is fixed to
          // the image and not to the circle, and can cut the circle anywhere or miss it.
          if (round % 2) p.setClipRegion(clip);
          p.translate(at);
          image == &layered ? PaintVertexCircle(p, fill) : RasteriseVertexCircle(p, fill);
        }
        ASSERT_TRUE(layered == rasterised)
            << "format " << format << " scale " << scale << " round " << round;
        // Only unclipped rounds can promise a visible circle; without this check two painters that
        // both drew nothing would pass as equal.
        if (round % 2 == 0) {
          EXPECT_FALSE(layered == beneath) << "no circle painted";
        }
      }
    }
  }
}

TEST(VertexCircle, ReportsPressMoveAndReleaseADoubleClickAsAPress) {
  QWidget area;
  area.resize(100, 100);
  auto* circle = new VertexCircle(&area);
  circle->move(20, 30);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  std::vector<std::pair<Qt::MouseButton, QPoint>> presses, releases;
  std::vector<QPoint> moves;
  QObject::connect(circle, &VertexCircle::pressed, circle,
                   [&](VertexCircle* c, Qt::MouseButton b, QPoint p) {
                     EXPECT_EQ(c, circle);
                     presses.emplace_back(b, p);
                   });
  QObject::connect(circle, &VertexCircle::moved, circle,
                   [&](VertexCircle*, QPoint p) { moves.push_back(p); });
  QObject::connect(
      circle, &VertexCircle::released, circle,
      [&](VertexCircle*, Qt::MouseButton b, QPoint p) { releases.emplace_back(b, p); });

  QTest::mousePress(circle, Qt::RightButton, {}, QPoint(5, 6));
  QTest::mouseMove(circle, QPoint(50, 70));
  QTest::mouseRelease(circle, Qt::RightButton, {}, QPoint(50, 70));
  QTest::mousePress(circle, Qt::LeftButton, {}, QPoint(7, 8));
  QTest::mouseRelease(circle, Qt::LeftButton, {}, QPoint(7, 8));
  // Qt delivers the second press of a double click as a double-click event.
  QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(7, 8), circle->mapToGlobal(QPointF(7, 8)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent runs the handler before it returns, so the third press is recorded ahead of the
  // release that follows.
  QApplication::sendEvent(circle, &second);
  QTest::mouseRelease(circle, Qt::LeftButton, {}, QPoint(7, 8));
  ASSERT_EQ(presses.size(), 3u) << "the double click's second press counts as one";
  EXPECT_EQ(presses[0], std::make_pair(Qt::RightButton, QPoint(5, 6)));
  EXPECT_EQ(presses[1], std::make_pair(Qt::LeftButton, QPoint(7, 8)));
  EXPECT_EQ(presses[2], std::make_pair(Qt::LeftButton, QPoint(7, 8)));
  EXPECT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), QPoint(50, 70)) << "in the circle's own pixels, past its edge";
  ASSERT_EQ(releases.size(), 3u);
  EXPECT_EQ(releases[0], std::make_pair(Qt::RightButton, QPoint(50, 70)));
}

}  // namespace
}  // namespace platform

// The scalable window icon is the same drawing as the pixel sizes.
#include "ui/icons.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>

namespace ui {
namespace {

// Starts from a transparent fill because a new QImage holds uninitialised pixels, and whatever the
// drawing leaves uncovered must compare as alpha 0. The whole SVG is scaled to fill the square.
QImage Rendered(const QByteArray& svg, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(svg);
  EXPECT_TRUE(renderer.isValid());
  QPainter p(&image);
  renderer.render(&p);
  return image;
}

// The largest gap in any one channel, alpha included: channel gaps of 3, 10, 0 and 50 give 50,
// which counts as apart at the limit of 48.
int Differ(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

class ScalableIcon : public ::testing::TestWithParam<int> {};

TEST_P(ScalableIcon, RendersAsThePaintedIcon) {
  const int size = GetParam();
  const QImage painted = WindowIconImage(size);
  const QImage drawn = Rendered(WindowIconSvg(), size);
  int covered = 0, apart = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb a = painted.pixel(x, y), b = drawn.pixel(x, y);
      if (qAlpha(a) > 0) ++covered;
      // Antialiased edges may round apart; a missing or moved shape does not.
      if (Differ(a, b) > 48) ++apart;
    }
  }
  EXPECT_GT(covered, size * size / 5) << "the icon draws something";
  EXPECT_LT(apart, size * size / 200) << apart << " of " << size * size << " pixels differ";
  // A vertex's middle, near 6,7 of the 24-unit grid, is sky blue in both.
  const QPoint middle(size * 6 / 24, size * 7 / 24);
  EXPECT_EQ(QColor(drawn.pixel(middle)), QColor(166, 202, 240));
  EXPECT_EQ(QColor(painted.pixel(middle)), QColor(166, 202, 240));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScalableIcon, ::testing::Values(48, 128, 512));

// The whole drawing stays inside the icon's box with a margin of a unit of
// the 24-unit grid, at least a pixel, at every installed size: no outline is
// cut at the edge.
TEST(WindowIcon, LeavesAMarginAtEverySize) {
  for (const int size : kInstalledIconSizes) {
    const int margin = std::max(1, size / 24);
    for (const QImage& image : {WindowIconImage(size), Rendered(WindowIconSvg(), size)}) {
      int inked = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const bool edge = x < margin || y < margin || x >= size - margin || y >= size - margin;
          if (edge && qAlpha(image.pixel(x, y)) > 0) ++inked;
        }
      }
      EXPECT_EQ(inked, 0) << "pixels inked at the edge at " << size;
    }
  }
}

TEST(ScalableIconFile, IsASquareSvgDocument) {
  QXmlStreamReader xml(WindowIconSvg());
  ASSERT_TRUE(xml.readNextStartElement());
  EXPECT_EQ(xml.name(), QStringLiteral("svg"));
  EXPECT_EQ(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
  EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 24 24"));
  int shapes = 0;
  // Skipping each child whole keeps nested elements out of the count. The loop also ends on a
  // parse error, hence the hasError check after it.
  while (xml.readNextStartElement()) {
    ++shapes;
    xml.skipCurrentElement();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(shapes, 8) << "four paths and four vertices";
}

}  // namespace
}  // namespace ui

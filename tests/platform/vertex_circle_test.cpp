#include "platform/vertex_circle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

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

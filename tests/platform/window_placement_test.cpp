/*
 * Tests where windows are put: a position kept or shifted the least to fit the screen, a second
 * window placed beside another, and a live window corrected once its frame is known. The first two
 * are plain calculations driven by tables, with a frame and a free area going in and a corner
 * coming out. The last needs shown windows, because the platform supplies the frame only then, and
 * its numbers depend on the test platform's screen size.
 */
#include "platform/window_placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, and QPoint lives in the global namespace,
// so this overload has to stand outside the namespaces below.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }

namespace platform {
namespace {

struct Case {
  const char* what;
  QPoint designed;
  QSize frame;
  QRect available;
  qreal ratio;
  QPoint expected;
};

const QPoint kDesigned(202, 131);
const QSize kFrame(679, 462);

// The right and bottom limits are the free area's far edge less the frame: 881 - 679 = 202 still
// fits, 880 - 679 = 201 moves one column, and 500 - 462 = 38 sets the row. At ratio 1.5 the result
// stays three units further in than at 1 or 2: (1, 47) against (4, 50).
const Case kCases[] = {
    {"fits with room to spare", kDesigned, kFrame, {0, 0, 1280, 1024}, 1, kDesigned},
    {"fits to the last column and row", kDesigned, kFrame, {0, 0, 881, 593}, 1, kDesigned},
    {"one column short: one to the left", kDesigned, kFrame, {0, 0, 880, 593}, 1, {201, 131}},
    {"too low: up to the bottom edge only", kDesigned, kFrame, {0, 0, 1024, 500}, 1, {202, 38}},
    {"both ways at once", kDesigned, kFrame, {0, 0, 683, 512}, 1, {4, 50}},
    {"a whole ratio rounds nothing", kDesigned, kFrame, {0, 0, 683, 512}, 2, {4, 50}},
    // 1024 x 768 at 1.5: Qt calls the screen 683 x 512 and rounds the window's
    // 1018.5 device columns up.
    {"a fractional ratio keeps clear of the rounded edge",
     kDesigned,
     kFrame,
     {0, 0, 683, 512},
     1.5,
     {1, 47}},
    {"the free area below a panel and beside a dock",
     kDesigned,
     kFrame,
     {64, 27, 1216, 997},
     1,
     kDesigned},
    {"a corner under the panel comes out", {10, 10}, kFrame, {64, 27, 1216, 997}, 1, {64, 27}},
    {"off the screen's top left", {-300, -50}, kFrame, {0, 0, 1024, 768}, 1, {0, 0}},
    {"a screen left of the primary one",
     {-100, 100},
     kFrame,
     {-1024, 0, 1024, 768},
     1,
     {-679, 100}},
    {"too wide to fit: left edge, height still fitted",
     kDesigned,
     kFrame,
     {0, 0, 600, 768},
     1,
     {0, 131}},
    {"fits nowhere: top-left corner on screen", kDesigned, kFrame, {0, 0, 640, 400}, 1, {0, 0}},
    {"fits nowhere on a panelled screen", kDesigned, kFrame, {0, 30, 640, 370}, 1.25, {0, 30}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Placement : public ::testing::TestWithParam<Case> {};

TEST_P(Placement, KeepsTheDesignedPositionOrMovesTheLeast) {
  const Case& c = GetParam();
  EXPECT_EQ(PlaceOnScreen(c.designed, c.frame, c.available, c.ratio), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Placement, ::testing::ValuesIn(kCases));

// Read at each call rather than kept in a constant, since the screen can be asked for only after
// the application object exists.
QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

struct BesideCase {
  const char* what;
  QRect other;
  QSize frame;
  QRect available;
  QPoint expected;
};

void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.what; }

const QRect kMainFrame(202, 131, 683, 497);
const QSize kReport(380, 420);

// The right side starts at 202 + 683 = 885 and needs 885 + 380 = 1265 columns, so a 1265-wide
// screen just fits. In the last row each side is first pushed back onto the screen; left then
// covers 178 x 420 = 74760, less than right's 101220, below's 106400 or above's 109820, so x
// becomes 0.
const BesideCase kBesideCases[] = {
    {"right of it, tops lined up", kMainFrame, kReport, {0, 0, 1280, 1024}, {885, 131}},
    {"right to the last column", kMainFrame, kReport, {0, 0, 1265, 1024}, {885, 131}},
    {"one column short on the right: left",
     {600, 100, 683, 497},
     kReport,
     {0, 0, 1662, 1024},
     {220, 100}},
    {"neither side: below, left edges lined up",
     {0, 0, 683, 497},
     kReport,
     {0, 0, 800, 1000},
     {0, 497}},
    {"only above", {0, 500, 683, 497}, kReport, {0, 0, 800, 1000}, {0, 80}},
    {"lined up as far as the screen allows",
     {100, 600, 500, 300},
     {380, 600},
     {0, 0, 1280, 1024},
     {600, 424}},
    {"below a panel", {202, 131, 683, 497}, kReport, {0, 30, 1280, 994}, {885, 131}},
    // 1024 x 768: right covers 241 x 420, left 178 x 420, below 380 x 280,
    // above 380 x 289 of the window.
    {"no room anywhere: the side that covers the least",
     kMainFrame,
     kReport,
     {0, 0, 1024, 768},
     {0, 131}},
};

class Beside : public ::testing::TestWithParam<BesideCase> {};

TEST_P(Beside, StandsClearOfTheOtherWindowWhereTheScreenHasRoom) {
  const BesideCase& c = GetParam();
  const QPoint place = PlaceBeside(c.other, c.frame, c.available);
  EXPECT_EQ(place, c.expected);
  EXPECT_TRUE(c.available.contains(QRect(place, c.frame))) << "on the screen";
}

INSTANTIATE_TEST_SUITE_P(Table, Beside, ::testing::ValuesIn(kBesideCases));

// The offscreen platform's screen is 800 x 800 and its windows get a frame of
// 2 pixels, known only once they show.
TEST(KeepOnScreen, AWindowThatFitsStaysAtItsDesignedPosition) {
  QWidget window;
  window.setFixedSize(300, 200);
  KeepOnScreen(&window, kDesigned);
  EXPECT_EQ(window.pos(), kDesigned);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.pos(), kDesigned);
}

TEST(KeepOnScreen, TheFrameKnownAtShowMovesAWindowAgain) {
  ASSERT_EQ(Available(), QRect(0, 0, 800, 800)) << "the test counts on this screen";
  QWidget window;
  window.setFixedSize(kFrame);
  KeepOnScreen(&window, kDesigned);
  // 800 - 679 = 121 with the client area alone. The frame adds 2 pixels on each side, 679 + 4 =
  // 683, so the shown window moves on to 800 - 683 = 117; the row fits both times and stays 131.
  EXPECT_EQ(window.pos(), QPoint(121, 131)) << "the client area alone fitted before it showed";
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(window.frameGeometry().size(), QSize(683, 466)) << "the platform's frame";
  EXPECT_EQ(window.pos(), QPoint(117, 131));
  EXPECT_TRUE(Available().contains(window.frameGeometry()));
}

TEST(KeepOnScreen, APlaceChosenLaterStays) {
  QWidget window;
  window.setFixedSize(kFrame);
  KeepOnScreen(&window, kDesigned);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The right edge would be 500 + 683 = 1183 on an 800-wide screen. Pending events are processed
  // before the check, so a correction still waiting in the queue would show up as a changed
  // position.
  window.move(500, 600);  // partly past the edge, as a user may drag it
  QCoreApplication::processEvents();
  EXPECT_EQ(window.pos(), QPoint(500, 600));
}

}  // namespace
}  // namespace platform

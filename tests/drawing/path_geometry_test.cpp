#include "drawing/path_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <tuple>

namespace drawing {
namespace {

struct GeometryCase {
  int aL, aT, bL, bT;
  PathPoints expected;

  // GoogleTest finds this by argument-dependent lookup and uses it to name the failing row
  // readably.
  friend void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << "(" << c.aL << "," << c.aT << ")-(" << c.bL << "," << c.bT << ")";
  }
};

constexpr int kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kMin = std::numeric_limits<std::int32_t>::min();

class WorkedValues : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(WorkedValues, Match) {
  const GeometryCase& c = GetParam();
  const PathPoints p = PathGeometry(c.aL, c.aT, c.bL, c.bT);
  EXPECT_EQ(p, c.expected) << "got (" << p.x1 << "," << p.y1 << ")-(" << p.x2 << "," << p.y2
                           << ") label (" << p.lx << "," << p.ly << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkedValues,
    ::testing::Values(
        GeometryCase{100, 100, 200, 150, {128, 122, 202, 158, 165, 147}},
        GeometryCase{200, 150, 100, 100, {202, 158, 128, 122, 165, 147}},
        GeometryCase{100, 100, 40, 20, {106, 103, 64, 47, 85, 82}},
        GeometryCase{0, 0, 101, 0, {30, 15, 101, 15, 66, 22}},
        GeometryCase{0, 0, 103, 0, {30, 15, 103, 15, 66, 22}},
        GeometryCase{50, 50, 50, 150, {65, 80, 65, 150, 65, 122}},
        GeometryCase{50, 50, 50, 50, {65, 50, 65, 80, 65, 72}},
        GeometryCase{10, 10, 11, 110, {25, 40, 26, 110, 26, 82}},
        // Same Left, second higher; same Top, second to the left.
        GeometryCase{50, 150, 50, 50, {65, 150, 65, 80, 65, 122}},
        GeometryCase{103, 0, 0, 0, {103, 15, 30, 15, 66, 22}},
        // Negative positions, as after a drag past the edge.
        GeometryCase{-40, -20, -100, -100, {-34, -17, -76, -73, -55, -38}},
        // The far corners of 32-bit positions, where differences
        // and their squares outgrow 32 and 64 bits.
        GeometryCase{
            300, 200, kMax, kMax, {326, 225, 2147483651, 2147483652, 1073741988, 1073741945}},
        GeometryCase{
            kMax, kMax, 300, 200, {2147483651, 2147483652, 326, 225, 1073741988, 1073741945}},
        GeometryCase{
            300, 200, kMin, kMin, {304, 205, -2147483622, -2147483623, -1073741659, -1073741702}},
        GeometryCase{
            kMin, kMin, 300, 200, {-2147483622, -2147483623, 304, 205, -1073741659, -1073741702}},
        GeometryCase{
            300, 200, kMax, kMin, {326, 205, 2147483651, -2147483623, 1073741988, -1073741702}},
        GeometryCase{
            300, 200, kMin, kMax, {304, 225, -2147483622, 2147483652, -1073741659, 1073741945}},
        GeometryCase{
            kMin, kMin, kMax, kMax, {-2147483622, -2147483623, 2147483651, 2147483652, 14, 21}},
        GeometryCase{
            kMax, kMin, kMin, kMax, {2147483651, -2147483623, -2147483622, 2147483652, 14, 21}},
        GeometryCase{kMin,
                     kMax,
                     kMax,
                     kMax,
                     {-2147483618, 2147483662, 2147483647, 2147483662, 14, 2147483669}},
        GeometryCase{kMax,
                     kMin,
                     kMax,
                     kMax,
                     {2147483662, -2147483618, 2147483662, 2147483647, 2147483662, 21}},
        GeometryCase{kMax,
                     kMax,
                     kMax,
                     kMax,
                     {2147483662, 2147483647, 2147483662, 2147483677, 2147483662, 2147483669}},
        GeometryCase{
            kMin,
            kMin,
            kMin,
            kMin,
            {-2147483633, -2147483648, -2147483633, -2147483618, -2147483633, -2147483626}},
        // 15 |dx| / sqrt(dx² + dy²) within 1e-18 of 7.5 (below) and
        // of 4.5 (above), closer than a double can tell.
        GeometryCase{kMin,
                     kMin,
                     -621613119,
                     495401634,
                     {-2147483626, -2147483620, -621613111, 495401636, -1384548368, -826040985}},
        GeometryCase{kMax,
                     kMax,
                     1265505428,
                     -657028346,
                     {2147483657, 2147483648, 1265505448, -657028317, 1706494552, 745227673}}));

TEST(PathGeometry, SwappingCirclesSwapsEndsAndKeepsLabel) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> near(-300, 900), far(kMin, kMax);
  for (int n = 0; n < 40000; ++n) {
    // Even rounds draw ordinary positions and odd ones the whole 32-bit range, so both short and
    // huge distances are met.
    auto coord = [&] { return n % 2 == 0 ? near(rng) : far(rng); };
    const int aL = coord(), aT = coord();
    // Often share an axis, where the special cases live.
    const int bL = n % 5 == 0 ? aL : coord();
    const int bT = n % 7 == 0 ? aT : coord();
    const PathPoints ab = PathGeometry(aL, aT, bL, bT);
    const PathPoints ba = PathGeometry(bL, bT, aL, aT);
    // Every 35th round at least, both circles are the same. There is then no direction to swap:
    // one end is the top of the rim and the other the bottom, whichever circle comes first.
    if (aL == bL && aT == bT) {
      ASSERT_EQ(ab, ba);
      continue;
    }
    ASSERT_EQ(ab.x1, ba.x2);
    ASSERT_EQ(ab.y1, ba.y2);
    ASSERT_EQ(ab.x2, ba.x1);
    ASSERT_EQ(ab.y2, ba.y1);
    ASSERT_EQ(ab.lx, ba.lx);
    ASSERT_EQ(ab.ly, ba.ly);
    // Both ends lie on their rims, to within the rounding.
    ASSERT_NEAR(std::hypot(ab.x1 - (aL + 15.0), ab.y1 - (aT + 15.0)), 15.0, 1.0);
    // Rounding moves a coordinate by at most 0.5, so a point by at most 0.71, which the tolerance
    // of 1.0 covers. Adding 15.0 rather than 15 makes the sum a double; an int would overflow near
    // kMax.
    ASSERT_NEAR(std::hypot(ab.x2 - (bL + 15.0), ab.y2 - (bT + 15.0)), 15.0, 1.0);
  }
}

// What a pass culls by: every direction's rim points, near and far, lie
// within kRimOffLine of the line between the centres and project inward from
// them, and the label's corner follows from the centres alone.
TEST(PathGeometry, RimPointsHugTheCentreLineAndTheLabelFollowsTheCentres) {
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> near(-300, 900), far(kMin, kMax);
  double farthest = 0;
  auto check = [&](int aL, int aT, int bL, int bT) {
    const PathPoints p = PathGeometry(aL, aT, bL, bT);
    const double ax = aL + 15.0, ay = aT + 15.0, bx = bL + 15.0, by = bT + 15.0;
    const std::int64_t cx = std::int64_t{aL} + bL + 30, cy = std::int64_t{aT} + bT + 30;
    ASSERT_EQ(p.lx, HalfToEven(cx));
    ASSERT_EQ(p.ly, HalfToEven(cy) + 7);
    const double length = std::hypot(bx - ax, by - ay);
    if (std::max(std::abs(bx - ax), std::abs(by - ay)) < kRadius) return;
    const double ux = (bx - ax) / length, uy = (by - ay) / length;
    for (const auto& [x, y, cx0, cy0, sign] :
         {std::tuple{p.x1, p.y1, ax, ay, 1.0}, std::tuple{p.x2, p.y2, bx, by, -1.0}}) {
      const double dx = static_cast<double>(x) - cx0, dy = static_cast<double>(y) - cy0;
      const double off = std::abs(dx * uy - dy * ux);
      farthest = std::max(farthest, off);
      ASSERT_LT(off, static_cast<double>(kRimOffLine)) << aL << "," << aT << " " << bL << "," << bT;
      ASSERT_GE(sign * (dx * ux + dy * uy), 14.5 - 1e-6);
    }
  };
  // Every direction out to 600 pixels, then random pairs near and far.
  for (int dx = -600; dx <= 600; ++dx) {
    for (int dy = -600; dy <= 600; dy += dx % 50 == 0 ? 1 : 13) check(100, 100, 100 + dx, 100 + dy);
  }
  for (int n = 0; n < 40000; ++n) {
    auto coord = [&] { return n % 2 == 0 ? near(rng) : far(rng); };
    check(coord(), coord(), coord(), coord());
  }
  // The bound is tight: some direction comes within a quarter pixel of it.
  EXPECT_GT(farthest, kRimOffLine - 0.25);
}

TEST(PathGeometry, FromCentresUsesRecordedCentreAndCurrentSides) {
  // First circle recorded at centre (115, 115), since moved to Left 300: the
  // side tests see the second circle (Left 200) to the left.
  const PathPoints p = PathGeometryFromCentres(115, 115, 215, 165, 200 - 300, 150 - 100);
  // The plain offsets are 13 and 7. A negative side difference in x turns the x offsets round,
  // giving 102 and 228 instead of 128 and 202, while y keeps 122 and 158.
  const PathPoints plain = PathGeometry(100, 100, 200, 150);
  EXPECT_EQ(p.x1, 115 - (plain.x1 - 115));
  EXPECT_EQ(p.x2, 215 + (215 - plain.x2));
  EXPECT_EQ(p.y1, plain.y1);
  EXPECT_EQ(p.y2, plain.y2);
  EXPECT_EQ(PathGeometryFromCentres(115, 115, 215, 165, 100, 50), plain);
}

}  // namespace
}  // namespace drawing

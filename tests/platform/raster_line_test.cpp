#include "platform/raster_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>

namespace platform {
namespace {

using Pixels = std::map<std::pair<int, int>, int>;  // pixel -> times plotted

Pixels Plot(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width, int w,
            int h) {
  Pixels p;
  RasterLine(x1, y1, x2, y2, width, w, h, [&](int x, int y) { ++p[{x, y}]; });
  return p;
}

TEST(RasterLine, HorizontalAndVerticalCoverWidthRowsEndsIncluded) {
  const Pixels h = Plot(5, 20, 45, 20, 2, 50, 50);
  EXPECT_EQ(h.size(), 41u * 2);
  EXPECT_TRUE(h.count({5, 19}) && h.count({5, 20}) && h.count({45, 19}) && h.count({45, 20}));
  const Pixels v = Plot(10, 3, 10, 30, 4, 50, 50);
  EXPECT_EQ(v.size(), 28u * 4);
  EXPECT_TRUE(v.count({8, 3}) && v.count({11, 30}));
}

TEST(RasterLine, EveryPixelOnceAndDirectionDoesNotMatter) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> c(-40, 140);
  for (int n = 0; n < 3000; ++n) {
    const int x1 = c(rng), y1 = c(rng), x2 = c(rng), y2 = c(rng), width = 1 + n % 4;
    const Pixels a = Plot(x1, y1, x2, y2, width, 100, 80);
    const Pixels b = Plot(x2, y2, x1, y1, width, 100, 80);
    ASSERT_EQ(a, b) << x1 << "," << y1 << " " << x2 << "," << y2;
    for (const auto& [px, times] : a) {
      ASSERT_EQ(times, 1);
      ASSERT_TRUE(px.first >= 0 && px.first < 100 && px.second >= 0 && px.second < 80);
    }
  }
}

TEST(RasterLine, StaysNearTheIdealLine) {
  std::mt19937 rng(4);
  std::uniform_int_distribution<int> c(0, 200);
  for (int n = 0; n < 500; ++n) {
    const double x1 = c(rng), y1 = c(rng), x2 = c(rng), y2 = c(rng);
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len == 0) continue;
    for (const auto& [px, times] : Plot(x1, y1, x2, y2, 2, 201, 201)) {
      const double d = std::abs((x2 - x1) * (y1 - px.second) - (x1 - px.first) * (y2 - y1)) / len;
      ASSERT_LE(d, 1.5) << px.first << "," << px.second;
    }
  }
}

TEST(RasterLine, FarEndsAreClippedWithoutChangingTheVisiblePart) {
  // The same line, once given with an end two billion pixels away and once
  // with an end just outside the grid on the same ideal line.
  const Pixels far = Plot(10, 10, 2'000'000'010, 1'000'000'010, 2, 300, 200);
  const Pixels near = Plot(10, 10, 410, 210, 2, 300, 200);
  EXPECT_EQ(far, near);
  EXPECT_TRUE(Plot(-3'000'000'000LL, 5, -2'000'000'000LL, 7, 2, 300, 200).empty());
}

}  // namespace
}  // namespace platform

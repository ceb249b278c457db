#include "platform/raster_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "tests/platform/reference_raster.h"

namespace platform {
namespace {

using Pixels = std::map<std::pair<int, int>, int>;  // pixel -> times plotted

// Counts the visits of every pixel of a grid with a margin of guard pixels
// around it, which no visit may touch.
Pixels Plot(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width, int w,
            int h) {
  constexpr int kGuard = 8;
  const int stride = w + 2 * kGuard;
  std::vector<std::uint32_t> grid(static_cast<std::size_t>(stride) * (h + 2 * kGuard), 0);
  RasterLine(x1, y1, x2, y2, width, PixelGrid{grid.data() + kGuard * stride + kGuard, stride, w, h},
             [](std::uint32_t pixel) { return pixel + 1; });
  Pixels p;
  for (int y = -kGuard; y < h + kGuard; ++y) {
    for (int x = -kGuard; x < w + kGuard; ++x) {
      const std::uint32_t times = grid[static_cast<std::size_t>(y + kGuard) * stride + x + kGuard];
      if (times == 0) continue;
      EXPECT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << x << "," << y << " is off the grid";
      p[{x, y}] = static_cast<int>(times);
    }
  }
  return p;
}

Pixels PlotByPixel(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width,
                   int w, int h) {
  Pixels p;
  reference::RasterLine(x1, y1, x2, y2, width, w, h, [&](int x, int y) { ++p[{x, y}]; });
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

// Random lines at every scale, from on the grid to 2^60 away, against the
// plain per-pixel walk.
TEST(RasterLine, SetsThePixelsOfThePerPixelWalk) {
  std::mt19937_64 rng(5);
  const std::int64_t scales[] = {
      12, 150, 1000, std::int64_t{1} << 31, std::int64_t{1} << 41, std::int64_t{1} << 60};
  std::uniform_int_distribution<int> pick(0, 5), size(1, 160), width(1, 5), nudge(-3, 3);
  int drawn = 0;
  for (int n = 0; n < 20000; ++n) {
    const int w = size(rng), h = size(rng), pen = width(rng);
    auto coordinate = [&](int extent) {
      const std::int64_t scale = scales[pick(rng)];
      return std::uniform_int_distribution<std::int64_t>(-scale, scale + extent)(rng);
    };
    std::int64_t x1 = coordinate(w), y1 = coordinate(h), x2 = coordinate(w), y2 = coordinate(h);
    const int k = n % 8;
    if (k >= 4) {  // through a point of the grid, in a direction of small steps
      const std::int64_t px = size(rng) % w, py = size(rng) % h;
      const std::int64_t dx = nudge(rng) * 7 + nudge(rng), dy = nudge(rng) * 5 + nudge(rng);
      const std::int64_t out = coordinate(0) / 32, back = coordinate(0) / 32;
      x1 = px + dx * out + nudge(rng), y1 = py + dy * out + nudge(rng);
      x2 = px - dx * back, y2 = py - dy * back;
    }
    // Some level, upright and diagonal lines, and some of a point or two.
    if (k == 0 || k == 4) y2 = y1 + nudge(rng);
    if (k == 1 || k == 4) x2 = x1 + nudge(rng);
    if (k == 2 || k == 3) y2 = y1 + (k == 2 ? x2 - x1 : x1 - x2) + nudge(rng);
    const Pixels want = PlotByPixel(x1, y1, x2, y2, pen, w, h);
    ASSERT_EQ(Plot(x1, y1, x2, y2, pen, w, h), want)
        << x1 << "," << y1 << " " << x2 << "," << y2 << " width " << pen << " on " << w << "x" << h;
    drawn += !want.empty();
  }
  EXPECT_GT(drawn, 5000) << "many lines reach the grid";
}

}  // namespace
}  // namespace platform

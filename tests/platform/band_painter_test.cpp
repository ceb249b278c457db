#include "platform/band_painter.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QRegion>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "drawing/paint.h"
#include "drawing/path_plan.h"
#include "tests/model/networks.h"

namespace platform {
namespace {

struct Look {
  qreal dpr;
  BrushStyle brush;
  PenMode mode;
};

void Ready(SurfaceCanvas& c, const Look& look) {
  c.SetFont(QFont(QStringLiteral("DejaVu Sans"), -1));
  c.SetPenWidth(2);
  c.SetPenMode(look.mode);
  c.SetBrushStyle(look.brush);
  c.SetBrushColor(QColor(239, 239, 239));
  c.SetFontColor(Qt::blue);
  c.Fill(QColor(239, 239, 239));
}

// Bands on threads give the pixels of one pass, whole or within a clip, at
// whole and fractional pixel ratios, on both brushes and the inverting pen,
// pass after pass while the bands' cuts move to even out their times; and
// the pen ends as one pass leaves it. Each band draws the pass itself, or
// the plan of it that the bands build together, as the window's do; the
// last passes come after the bands were told to expect them.
TEST(BandPainter, BandsGiveThePixelsOfOnePass) {
  const model::Network networks[] = {model::testing::CompleteNetwork(11, true),
                                     model::testing::ScatteredNetwork(3)};
  const QRegion clips[] = {QRegion(), QRegion(10, 40, 500, 300) + QRegion(0, 390, 640, 7)};
  const Look looks[] = {{1.0, BrushStyle::Clear, PenMode::Copy},
                        {1.0, BrushStyle::Solid, PenMode::NotXor},
                        {2.0, BrushStyle::Solid, PenMode::Copy},
                        {1.5, BrushStyle::Clear, PenMode::NotXor}};
  for (const int bands : {2, 3, 8}) {
    BandPainter painter(bands);
    ASSERT_EQ(painter.Bands(), bands);
    for (int n = 0; n < std::ssize(networks); ++n) {
      for (const QRegion& clip : clips) {
        for (const Look& look : looks) {
          SurfaceCanvas one({640, 440}, look.dpr), banded({640, 440}, look.dpr);
          Ready(one, look);
          if (!clip.isEmpty()) one.SetClip(clip);
          drawing::PaintPaths(networks[n], one);
          drawing::PathPlan plan;
          for (int pass = 0; pass < 6; ++pass) {
            const bool planned = pass % 2 == 1;
            if (pass >= 4) painter.Expect();
            Ready(banded, look);
            if (!clip.isEmpty()) banded.SetClip(clip);
            if (planned) {
              plan.Start(networks[n], nullptr, banded, 2 * bands);
              painter.Paint(banded, [&](SurfaceCanvas& band) { plan.Paint(band); });
            } else {
              painter.Paint(banded,
                            [&](SurfaceCanvas& band) { drawing::PaintPaths(networks[n], band); });
            }
            ASSERT_TRUE(banded.Image() == one.Image())
                << bands << " bands, network " << n << ", clip " << !clip.isEmpty() << ", dpr "
                << look.dpr << ", pass " << pass << ", planned " << planned;
            EXPECT_EQ(banded.PenColor(), one.PenColor());
            if (planned) {
              EXPECT_TRUE(banded.PenPos() == one.PenPos());
            }
            banded.ClearClip();
          }
        }
      }
    }
  }
}

// More bands than rows: the bands without a row draw nothing, and the rest
// still give every pixel.
TEST(BandPainter, MoreBandsThanRows) {
  const model::Network net =
      model::testing::Built({{-20, -14}, {300, -14}, {120, -20}}, {{1, 2, 5}, {2, 3, 777}});
  const Look look{1.0, BrushStyle::Clear, PenMode::Copy};
  SurfaceCanvas one({320, 3}, 1), banded({320, 3}, 1);
  Ready(one, look);
  Ready(banded, look);
  drawing::PaintPaths(net, one);
  BandPainter painter(8);
  painter.Paint(banded, [&](SurfaceCanvas& band) { drawing::PaintPaths(net, band); });
  EXPECT_TRUE(banded.Image() == one.Image());
  EXPECT_NE(one.Image().pixel(100, 1), qRgb(239, 239, 239)) << "the line crosses the rows";
}

// What a band throws reaches the caller once every band is done, and the
// painter paints on afterwards.
TEST(BandPainter, ABandsFailureReachesTheCallerAndPaintingGoesOn) {
  SurfaceCanvas canvas({200, 200}, 1);
  BandPainter painter(4);
  std::atomic<int> ran{0};
  EXPECT_THROW(painter.Paint(canvas,
                             [&](SurfaceCanvas& band) {
                               ++ran;
                               if (band.Reachable().top > 0) throw std::runtime_error("band");
                             }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 4);
  ran = 0;
  painter.Paint(canvas, [&](SurfaceCanvas&) { ++ran; });
  EXPECT_EQ(ran.load(), 4);
}

// The band threads carry a name of their own, which top, gdb and perf show.
TEST(BandPainter, ItsThreadsAreNamed) {
  auto named = [] {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::string name;
      std::getline(std::ifstream(task.path() / "comm"), name);
      count += name == "rebrovik-band";
    }
    return count;
  };
  const int before = named();
  {
    BandPainter painter(4);
    SurfaceCanvas canvas({200, 200}, 1);
    // Each thread names itself as it starts; one pass has them all started.
    painter.Paint(canvas, [](SurfaceCanvas&) {});
    EXPECT_EQ(named() - before, painter.Bands() - 1);
  }
  EXPECT_EQ(named(), before) << "the threads end with the painter";
}

// Told to expect a pass, every thread wakes, through the one the caller
// woke; when none comes, each sleeps again within its while awake. The
// painter then paints as before, and ends at once while its threads wait.
TEST(BandPainter, AnExpectedPassThatNeverComesLeavesTheThreadsAsleep) {
  struct Task {
    bool asleep;
    long switches;  // voluntary: each time it went to sleep
  };
  auto tasks = [] {
    std::map<std::string, Task> found;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream status(task.path() / "status");
      std::string key, value;
      bool band = false;
      Task t{false, -1};
      while (status >> key && std::getline(status >> std::ws, value)) {
        if (key == "Name:") band = value == "rebrovik-band";
        if (key == "State:") t.asleep = value.starts_with('S');
        if (key == "voluntary_ctxt_switches:") t.switches = std::stol(value);
      }
      if (band) found[task.path().filename().string()] = t;
    }
    return found;
  };
  auto before = tasks();
  BandPainter painter(4);
  SurfaceCanvas canvas({200, 200}, 1);
  std::atomic<int> ran{0};
  painter.Paint(canvas, [&](SurfaceCanvas&) { ++ran; });  // every thread started
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto ours = [&] {
    auto now = tasks();
    for (const auto& [tid, t] : before) now.erase(tid);
    return now;
  };
  auto allAsleep = [&](const std::map<std::string, Task>& now) {
    for (const auto& [tid, t] : now) {
      if (!t.asleep) return false;
    }
    return true;
  };
  std::map<std::string, Task> settled;
  while (!allAsleep(settled = ours()) && std::chrono::steady_clock::now() < deadline) {
  }
  ASSERT_EQ(std::ssize(settled), painter.Bands() - 1);
  ASSERT_TRUE(allAsleep(settled)) << "asleep after a pass";
  painter.Expect();
  auto wokeAndSleep = [&](const std::map<std::string, Task>& now) {
    for (const auto& [tid, t] : now) {
      if (!t.asleep || t.switches <= settled.at(tid).switches) return false;
    }
    return std::ssize(now) == std::ssize(settled);
  };
  std::map<std::string, Task> after;
  while (!wokeAndSleep(after = ours()) && std::chrono::steady_clock::now() < deadline) {
  }
  EXPECT_TRUE(wokeAndSleep(after)) << "each woke and went back to sleep";
  ran = 0;
  painter.Paint(canvas, [&](SurfaceCanvas&) { ++ran; });
  EXPECT_EQ(ran.load(), 4);
  painter.Expect();  // the painter ends while they wait for the pass
}

}  // namespace
}  // namespace platform

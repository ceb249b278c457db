// A repaint of the worst network (99 vertices, all 4,851 paths labelled)
// through our paint pass onto the window's surface, against two QPainter
// versions of the same picture on an image of that size: the fairest one
// (aliased, flat caps, the same 2-pixel pen, label digits blitted from cached
// glyph images) and a naive one (round caps, every label laid out as text).
// Labels go on a clear brush, as in a repaint, and on solid boxes in the
// window colour, as after a Clear or an Open. Beside the whole repaint, one
// of the region an undo of one path asks for. Then the path tool's inverting
// band over all 4,851 lines, ours against QPainter's raster-op mode; the
// floor, every pixel a repaint writes written at the speed of filling the
// surface; and, printed first, how many pixels QPainter's lines differ from
// ours and how many pixels a repaint writes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "drawing/paint.h"
#include "drawing/path_geometry.h"
#include "drawing/path_plan.h"
#include "model/conversions.h"
#include "platform/band_painter.h"
#include "platform/damage.h"
#include "platform/fonts.h"
#include "platform/raster_line.h"
#include "platform/repainter.h"
#include "platform/surface_canvas.h"
#include "tests/model/networks.h"

namespace {

constexpr QSize kSize(679, 462);
const QColor kWindow(239, 239, 239);

model::Slot S(int slot) { return static_cast<model::Slot>(slot); }

const model::Network& TheNetwork() {
  static const model::Network net = model::testing::CompleteNetwork(11, true);
  return net;
}

// Every path of the paint pass, in its order.
struct Path {
  drawing::PathPoints points;
  bool tree;
  QString label;
};

const std::vector<Path>& Paths() {
  static const std::vector<Path> paths = [] {
    std::vector<Path> out;
    const model::Network& net = TheNetwork();
    for (int i = 2; i <= net.VertexCount(); ++i) {
      for (int j = 1; j < i; ++j) {
        const model::Position a = net.PositionOf(S(i)), b = net.PositionOf(S(j));
        out.push_back({drawing::PathGeometry(a.left, a.top, b.left, b.top),
                       net.TreeMark(S(i), S(j)),
                       QString::fromStdString(model::IntToStr(net.Length(S(i), S(j))))});
      }
    }
    return out;
  }();
  return paths;
}

QLine LineOf(const drawing::PathPoints& p) {
  return QLine(static_cast<int>(p.x1), static_cast<int>(p.y1), static_cast<int>(p.x2),
               static_cast<int>(p.y2));
}

QPen FlatPen(QColor color) { return QPen(color, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

void Setup(platform::SurfaceCanvas& canvas, bool solid) {
  canvas.SetFont(platform::SansFont(11));
  canvas.SetFontColor(Qt::blue);
  canvas.SetPenWidth(2);
  canvas.SetBrushColor(kWindow);
  canvas.SetBrushStyle(solid ? platform::BrushStyle::Solid : platform::BrushStyle::Clear);
}

// The blend's vector instructions as state.range(1) names them, 0 the
// widest; a level the processor lacks is skipped.
bool PinSimd(benchmark::State& state) {
  const auto level = static_cast<platform::Simd>(state.range(1));
  if (platform::UseSimd(level) != level) {
    state.SkipWithError("the processor lacks these instructions");
    return false;
  }
  state.SetLabel(platform::SimdName(level));
  return true;
}

void BM_PaintPaths(benchmark::State& state) {
  const model::Network& net = TheNetwork();
  platform::SurfaceCanvas canvas(kSize, 1.0);
  Setup(canvas, state.range(0) != 0);
  if (!PinSimd(state)) return;
  const QSignalBlocker quiet(canvas);  // as in the window's passes
  for (auto _ : state) {
    canvas.Fill(kWindow);
    drawing::PaintPaths(net, canvas);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
  platform::UseSimd(platform::BestSimd());
}

// The whole repaint in bands of rows on as many threads, the first on the
// benchmark's own, beside the one pass above; the time is the wall clock's.
// Each band draws the pass's plan, as the window's do; with plan:0 each
// culls and places the network's paths itself.
void BM_PaintInBands(benchmark::State& state) {
  const model::Network& net = TheNetwork();
  platform::SurfaceCanvas canvas(kSize, 1.0);
  Setup(canvas, state.range(0) != 0);
  platform::BandPainter bands(static_cast<int>(state.range(1)));
  const bool planned = state.range(2) != 0;
  drawing::PathPlan plan;
  const platform::BandPainter::Draw draw = [&](platform::SurfaceCanvas& band) {
    if (planned) {
      plan.Paint(band);
    } else {
      drawing::PaintPaths(net, band);
    }
  };
  const QSignalBlocker quiet(canvas);
  for (auto _ : state) {
    canvas.Fill(kWindow);
    if (planned) plan.Start(net, nullptr, canvas, 2 * bands.Bands());
    bands.Paint(canvas, draw);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}

// The same banded pass, but each band draws its rows in an image of its
// own, a megabyte or more from the others', with its rows copied in before
// and out after: beside BM_PaintInBands it shows what bands drawing side by
// side in one image cost each other. The pixels are checked against one
// thread's.
void BM_PaintInBandsApart(benchmark::State& state) {
  const model::Network& net = TheNetwork();
  const bool solid = state.range(0) != 0;
  platform::SurfaceCanvas canvas(kSize, 1.0);
  Setup(canvas, solid);
  platform::BandPainter bands(static_cast<int>(state.range(1)));
  std::vector<std::unique_ptr<platform::SurfaceCanvas>> own, views;
  for (int k = 0; k < bands.Bands(); ++k) {
    own.push_back(std::make_unique<platform::SurfaceCanvas>(kSize, 1.0));
    Setup(*own.back(), solid);
    views.push_back(std::make_unique<platform::SurfaceCanvas>(QSize(1, 1), 1.0));
    views.back()->blockSignals(true);
    views.back()->ViewRowsOf(*own.back(), 0, 1);  // its glyphs made ready here
  }
  drawing::PathPlan plan;
  std::atomic<int> next{0};
  const qsizetype line = canvas.Image().bytesPerLine();
  auto* const shared = const_cast<uchar*>(canvas.Image().constBits());
  const platform::BandPainter::Draw draw = [&](platform::SurfaceCanvas& band) {
    const int k = next.fetch_add(1, std::memory_order_relaxed);
    const drawing::Canvas::Box rows = band.Reachable();
    const int top = static_cast<int>(rows.top), bottom = static_cast<int>(rows.bottom) + 1;
    auto* const mine = const_cast<uchar*>(own[k]->Image().constBits());
    std::memcpy(mine + top * line, shared + top * line, (bottom - top) * line);
    views[k]->ViewRowsOf(*own[k], top, bottom);
    plan.Paint(*views[k]);
    std::memcpy(shared + top * line, mine + top * line, (bottom - top) * line);
  };
  auto pass = [&] {
    canvas.Fill(kWindow);
    plan.Start(net, nullptr, canvas, 2 * bands.Bands());
    next.store(0, std::memory_order_relaxed);
    bands.Paint(canvas, draw);
  };
  const QSignalBlocker quiet(canvas);
  pass();
  platform::SurfaceCanvas one(kSize, 1.0);
  Setup(one, solid);
  one.Fill(kWindow);
  drawing::PaintPaths(net, one);
  if (one.Image() != canvas.Image()) {
    state.SkipWithError("the bands apart gave other pixels than one thread");
    return;
  }
  for (auto _ : state) {
    pass();
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}

// A repaint of the region an undo of one path asks for: region:0, the tiles
// of the path between vertices 1 and 2, in bands, as a path taken away or
// put back asks; region:2, the tiles of its label alone, as a new length
// asks. Beside the whole repaint above, it shows what a region costs for the
// area it holds; region:1, one pixel in the middle, shows what walking the
// network costs a pass.
void BM_PaintRegion(benchmark::State& state) {
  const model::Network& net = TheNetwork();
  platform::SurfaceCanvas canvas(kSize, 1.0);
  Setup(canvas, state.range(0) != 0);
  platform::TileMask mask(kSize);
  platform::DamageCanvas damage(mask, canvas, 2);
  const model::Position a = net.PositionOf(S(1)), b = net.PositionOf(S(2));
  if (state.range(1) == 2) {
    drawing::DrawLabel(damage, a, b, net.Length(S(1), S(2)));
  } else {
    drawing::DrawPath(damage, a, b, net.Length(S(1), S(2)));
  }
  const QRegion region =
      state.range(1) == 1 ? QRegion(300, 200, 1, 1) : platform::InBands(mask.Region());
  const QSignalBlocker quiet(canvas);
  for (auto _ : state) {
    canvas.SetClip(region);
    canvas.Fill(kWindow);
    drawing::PaintPaths(net, canvas);
    canvas.ClearClip();
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
  qint64 area = 0;
  for (const QRect& r : region) area += qint64{r.width()} * r.height();
  state.counters["area_share"] = static_cast<double>(area) / (kSize.width() * kSize.height());
}

// The digits and the minus sign as premultiplied blue ink, cropped to it.
class GlyphImages {
 public:
  explicit GlyphImages(const QFont& font) {
    const QFontMetricsF metrics(font);
    const int ascent = static_cast<int>(std::lround(metrics.ascent()));
    height_ = static_cast<int>(std::ceil(metrics.height()));
    const QString chars = QStringLiteral("0123456789-");
    for (int i = 0; i < 11; ++i) {
      Glyph& g = glyphs_[i];
      g.advance = metrics.horizontalAdvance(chars[i]);
      const int margin = 3;
      QImage art(static_cast<int>(std::ceil(g.advance)) + 2 * margin, height_ + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
      art.fill(Qt::transparent);
      QPainter p(&art);
      p.setFont(font);
      p.setPen(Qt::blue);
      p.drawText(QPointF(margin, margin + ascent), QString(chars[i]));
      p.end();
      QRect ink;
      for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
          if (qAlpha(art.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
        }
      }
      g.image = art.copy(ink);
      g.offset = ink.topLeft() - QPoint(margin, margin);
    }
  }

  // Returns the label's width.
  qreal Draw(QPainter& p, int x, int y, const QString& text) const {
    qreal pen = x;
    for (QChar c : text) {
      const Glyph& g = glyphs_[c == u'-' ? 10 : c.unicode() - u'0'];
      p.drawImage(QPoint(static_cast<int>(std::lround(pen)), y) + g.offset, g.image);
      pen += g.advance;
    }
    return pen - x;
  }
  qreal Width(const QString& text) const {
    qreal w = 0;
    for (QChar c : text) w += glyphs_[c == u'-' ? 10 : c.unicode() - u'0'].advance;
    return w;
  }
  int Height() const { return height_; }
  // The pixels of the label's glyph images.
  long long InkPixels(const QString& text) const {
    long long n = 0;
    for (QChar c : text) {
      const QImage& image = glyphs_[c == u'-' ? 10 : c.unicode() - u'0'].image;
      n += static_cast<long long>(image.width()) * image.height();
    }
    return n;
  }

 private:
  struct Glyph {
    QImage image;
    QPoint offset;
    qreal advance = 0;
  };
  std::array<Glyph, 11> glyphs_;
  int height_ = 0;
};

void BM_QPainterFair(benchmark::State& state) {
  const bool solid = state.range(0) != 0;
  const std::vector<Path>& paths = Paths();
  const GlyphImages glyphs(platform::SansFont(11));
  QImage image(kSize, QImage::Format_RGB32);
  const QPen black = FlatPen(Qt::black), lime = FlatPen(QColor(0, 255, 0));
  for (auto _ : state) {
    image.fill(kWindow);
    QPainter p(&image);
    for (const Path& path : paths) {
      p.setPen(path.tree ? lime : black);
      p.drawLine(LineOf(path.points));
      const int x = static_cast<int>(path.points.lx), y = static_cast<int>(path.points.ly);
      if (solid) {
        p.fillRect(
            QRect(x, y, static_cast<int>(std::ceil(glyphs.Width(path.label))), glyphs.Height()),
            kWindow);
      }
      glyphs.Draw(p, x, y, path.label);
    }
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_QPainterBaseline(benchmark::State& state) {
  const bool solid = state.range(0) != 0;
  const std::vector<Path>& paths = Paths();
  QImage image(kSize, QImage::Format_RGB32);
  const QFont font = platform::SansFont(11);
  const QFontMetrics metrics(font);
  const QPen black(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QPen lime(QColor(0, 255, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (auto _ : state) {
    image.fill(kWindow);
    QPainter p(&image);
    p.setFont(font);
    for (const Path& path : paths) {
      p.setPen(path.tree ? lime : black);
      p.drawLine(LineOf(path.points));
      const int x = static_cast<int>(path.points.lx), y = static_cast<int>(path.points.ly);
      if (solid) {
        p.fillRect(QRect(x, y, metrics.horizontalAdvance(path.label), metrics.height()), kWindow);
      }
      p.setPen(Qt::blue);
      p.drawText(QPoint(x, y + metrics.ascent()), path.label);
    }
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

// The band of the path tool is drawn and undrawn by inverting; here all the
// lines are inverted onto a painted picture, each run undoing the last.
void BM_InvertOurs(benchmark::State& state) {
  platform::SurfaceCanvas canvas(kSize, 1.0);
  Setup(canvas, false);
  drawing::PaintPaths(TheNetwork(), canvas);
  canvas.SetPenMode(platform::PenMode::NotXor);
  for (auto _ : state) {
    for (const Path& path : Paths()) {
      canvas.MoveTo(path.points.x1, path.points.y1);
      canvas.LineTo(path.points.x2, path.points.y2);
    }
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}

void BM_InvertQPainter(benchmark::State& state) {
  platform::SurfaceCanvas canvas(kSize, 1.0);
  Setup(canvas, false);
  drawing::PaintPaths(TheNetwork(), canvas);
  QImage image = canvas.Image().copy();
  const QPen pen = FlatPen(Qt::black);
  for (auto _ : state) {
    QPainter p(&image);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(pen);
    for (const Path& path : Paths()) p.drawLine(LineOf(path.points));
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

// Every pixel a repaint writes, each time it writes it: the fill, the lines'
// pixels, the glyphs' boxes and, on a solid brush, the labels' boxes.
long long WrittenPixels(bool solid) {
  const GlyphImages glyphs(platform::SansFont(11));
  std::vector<std::uint32_t> scratch(static_cast<std::size_t>(kSize.width()) * kSize.height());
  const platform::PixelGrid grid{scratch.data(), kSize.width(), kSize.width(), kSize.height()};
  long long n = static_cast<long long>(kSize.width()) * kSize.height();
  for (const Path& path : Paths()) {
    const drawing::PathPoints& p = path.points;
    platform::RasterLine(p.x1, p.y1, p.x2, p.y2, 2, grid, [&n](std::uint32_t pixel) {
      ++n;
      return pixel;
    });
    n += glyphs.InkPixels(path.label);
    if (solid) n += static_cast<long long>(std::ceil(glyphs.Width(path.label))) * glyphs.Height();
  }
  return n;
}

// The floor: as many pixels as a repaint writes, at the speed of QImage::fill.
void BM_FillFloor(benchmark::State& state) {
  const long long count = WrittenPixels(state.range(0) != 0);
  QImage image(kSize, QImage::Format_RGB32);
  const long long surface = static_cast<long long>(kSize.width()) * kSize.height();
  QRgb color = kWindow.rgb();
  for (auto _ : state) {
    long long left = count;
    for (; left >= surface; left -= surface) image.fill(color ^= 0x010101);
    std::fill_n(reinterpret_cast<QRgb*>(image.bits()), left, color);
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_PaintPaths)
    ->ArgNames({"solid", "simd"})
    ->ArgsProduct({{0, 1},
                   {static_cast<int>(platform::Simd::Avx2), static_cast<int>(platform::Simd::Avx),
                    static_cast<int>(platform::Simd::Sse2)}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintInBands)
    ->ArgNames({"solid", "bands", "plan"})
    ->ArgsProduct({{0, 1}, {1, 2, 3, 4, 6, 8, 12, 14}, {1}})
    ->Args({0, 8, 0})
    ->Args({1, 8, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintInBandsApart)
    ->ArgNames({"solid", "bands"})
    ->ArgsProduct({{0, 1}, {8, 12}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintRegion)
    ->ArgNames({"solid", "region"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFloor)->ArgName("solid")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterFair)->ArgName("solid")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterBaseline)->ArgName("solid")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertQPainter)->Unit(benchmark::kMillisecond);

// Each path line alone, black on white, once by our surface and once by
// QPainter with the fair pen; counts the pixels that only one of them sets.
// Lines within 22.5 degrees of 45 are also counted on their own.
void PrintPixelDifferences() {
  platform::SurfaceCanvas ours(kSize, 1.0);
  ours.Fill(Qt::white);
  ours.SetPenWidth(2);
  QImage theirs(kSize, QImage::Format_RGB32);
  theirs.fill(Qt::white);
  QPainter p(&theirs);
  long long oursAll = 0, theirsAll = 0, diffAll = 0, oursDiag = 0, theirsDiag = 0, diffDiag = 0;
  for (const Path& path : Paths()) {
    const QLine line = LineOf(path.points);
    ours.SetPenColor(drawing::kBlack);
    ours.MoveTo(line.x1(), line.y1());
    ours.LineTo(line.x2(), line.y2());
    p.setPen(FlatPen(Qt::black));
    p.drawLine(line);
    p.end();
    long long drawn = 0, drawnByThem = 0, differ = 0;
    const QRect box =
        QRect(line.p1(), line.p2()).normalized().adjusted(-3, -3, 3, 3) & theirs.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(ours.Image().constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
      for (int x = box.left(); x <= box.right(); ++x) {
        const bool inA = qRed(a[x]) == 0, inB = qRed(b[x]) == 0;
        drawn += inA;
        drawnByThem += inB;
        differ += inA != inB;
      }
    }
    oursAll += drawn;
    theirsAll += drawnByThem;
    diffAll += differ;
    const double angle =
        std::atan2(std::abs(line.dy()), std::abs(line.dx())) * 180 / std::numbers::pi;
    if (std::abs(angle - 45) <= 22.5) {
      oursDiag += drawn;
      theirsDiag += drawnByThem;
      diffDiag += differ;
    }
    // Drawing the same line in white takes exactly its pixels away again.
    ours.SetPenColor(drawing::Color{255, 255, 255});
    ours.MoveTo(line.x1(), line.y1());
    ours.LineTo(line.x2(), line.y2());
    p.begin(&theirs);
    p.setPen(FlatPen(Qt::white));
    p.drawLine(line);
  }
  p.end();
  std::printf("QPainter's 2-pixel flat-cap lines against ours, each line alone:\n");
  std::printf("  all %zu lines: %lld of our %lld pixels differ (%.1f %%); QPainter sets %lld\n",
              Paths().size(), diffAll, oursAll, 100.0 * static_cast<double>(diffAll) / oursAll,
              theirsAll);
  std::printf(
      "  diagonal ones (22.5 to 67.5 degrees): %lld of %lld differ (%.1f %%); QPainter "
      "sets %lld\n",
      diffDiag, oursDiag, 100.0 * static_cast<double>(diffDiag) / oursDiag, theirsDiag);

  // All lines at once, as in a repaint, where most differences fall under
  // other lines.
  ours.Fill(Qt::white);
  ours.SetPenColor(drawing::kBlack);
  theirs.fill(Qt::white);
  p.begin(&theirs);
  p.setPen(FlatPen(Qt::black));
  for (const Path& path : Paths()) {
    const QLine line = LineOf(path.points);
    ours.MoveTo(line.x1(), line.y1());
    ours.LineTo(line.x2(), line.y2());
    p.drawLine(line);
  }
  p.end();
  long long inked = 0, differ = 0;
  for (int y = 0; y < theirs.height(); ++y) {
    for (int x = 0; x < theirs.width(); ++x) {
      const bool inA = qRed(ours.Image().pixel(x, y)) == 0, inB = qRed(theirs.pixel(x, y)) == 0;
      inked += inA;
      differ += inA != inB;
    }
  }
  std::printf("  all lines in one picture: %lld of our %lld pixels differ (%.1f %%)\n", differ,
              inked, 100.0 * static_cast<double>(differ) / inked);

  // QPainter's inverting mode twice over the picture should give it back.
  platform::SurfaceCanvas picture(kSize, 1.0);
  Setup(picture, false);
  drawing::PaintPaths(TheNetwork(), picture);
  QImage twice = picture.Image().copy();
  for (int pass = 0; pass < 2; ++pass) {
    QPainter q(&twice);
    q.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    q.setPen(FlatPen(Qt::black));
    for (const Path& path : Paths()) q.drawLine(LineOf(path.points));
  }
  long long changed = 0;
  for (int y = 0; y < twice.height(); ++y) {
    for (int x = 0; x < twice.width(); ++x)
      changed += twice.pixel(x, y) != picture.Image().pixel(x, y);
  }
  std::printf("QPainter's inverted band drawn twice leaves %lld pixels changed\n", changed);
  std::printf(
      "a repaint writes %lld pixels on a clear brush, %lld on solid boxes (%d on the surface)\n\n",
      WrittenPixels(false), WrittenPixels(true), kSize.width() * kSize.height());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  PrintPixelDifferences();
  std::fflush(stdout);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

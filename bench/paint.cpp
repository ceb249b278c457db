// A repaint of the worst network (99 vertices, all 4,851 paths labelled)
// through our paint pass onto the window's surface, against the same line
// and text calls issued straight to one QPainter on an image of that size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "drawing/paint.h"
#include "drawing/path_geometry.h"
#include "model/conversions.h"
#include "model/plain_circle.h"
#include "platform/fonts.h"
#include "platform/surface_canvas.h"

namespace {

constexpr QSize kSize(679, 462);

struct Network : model::PlainNetwork {
  Network() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(0, kSize.width() - 30), y(34, kSize.height() - 30);
    std::uniform_int_distribution<int> length(1, 99999);
    for (int i = 0; i < model::kMaxSlots; ++i) {
      const int left = x(rng);
      store.AddVertex(NewCircle(left, y(rng)));
    }
    for (int i = 1; i <= model::kMaxSlots; ++i) {
      for (int j = 1; j < i; ++j) store.Lengths[i][j] = store.Lengths[j][i] = length(rng);
    }
    for (int i = 2; i <= model::kMaxSlots; ++i)
      store.TreeMarks[i][i - 1] = store.TreeMarks[i - 1][i] = 1;
  }
};

Network& TheNetwork() {
  static Network net;
  return net;
}

void Setup(platform::SurfaceCanvas& canvas) {
  canvas.SetFont(platform::SansFont(11));
  canvas.SetFontColor(Qt::blue);
  canvas.SetPenWidth(2);
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
}

void BM_Form1Paint(benchmark::State& state) {
  Network& net = TheNetwork();
  platform::SurfaceCanvas canvas(kSize, 1.0);
  Setup(canvas);
  for (auto _ : state) {
    canvas.Fill(QColor(239, 239, 239));
    drawing::Form1Paint(net.store, canvas);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}

void BM_QPainterBaseline(benchmark::State& state) {
  Network& net = TheNetwork();
  QImage image(kSize, QImage::Format_RGB32);
  const QFont font = platform::SansFont(11);
  for (auto _ : state) {
    image.fill(QColor(239, 239, 239));
    QPainter p(&image);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QPen black(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen lime(QColor(0, 255, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int i = 2; i <= net.store.VertexCount; ++i) {
      for (int j = 1; j < i; ++j) {
        const model::Circle& a = *net.store.Shapes[i];
        const model::Circle& b = *net.store.Shapes[j];
        const drawing::PathPoints pt = drawing::PathGeometry(a.Left(), a.Top(), b.Left(), b.Top());
        p.setPen(net.store.TreeMarks[i][j] ? lime : black);
        p.drawLine(pt.x1, pt.y1, pt.x2, pt.y2);
        p.setPen(Qt::blue);
        p.drawText(QPoint(pt.lx, pt.ly + metrics.ascent()),
                   QString::fromStdString(model::IntToStr(net.store.Lengths[i][j])));
      }
    }
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_Form1Paint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

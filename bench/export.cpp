// Picture export of the 99-vertex complete network (4,851 labelled paths):
// the PNG at the level we write it against Qt's default level, and the SVG,
// each with the bytes it takes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "bench/qt_main.h"
#include "formats/network_file.h"
#include "tests/model/networks.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/files/formats.h"
#include "ui/window/main_window.h"

namespace {

struct Window {
  Window() {
    const model::Network net = model::testing::CompleteNetwork(11, false);
    const QString file = dir.filePath("net.rbv");
    std::ofstream(file.toStdString(), std::ios::binary) << formats::FormatNetwork(net);
    window = std::make_unique<ui::MainWindow>(prompts);
    bench::BeforeTheApplicationEnds([this] { window.reset(); });
    window->show();
    window->OpenAtStart(file);
    // The file is read off the window's thread; the benchmark starts once it is in.
    if (!bench::Until([this] { return !window->ReadingFile(); })) std::abort();
    window->SurfaceImage();
  }
  ui::PictureSource Source() {
    return {window->findChild<QWidget*>("DrawingArea"), window->Network(), window->font(),
            window->WindowColor()};
  }
  QTemporaryDir dir;
  ui::WindowPrompts prompts;
  std::unique_ptr<ui::MainWindow> window;
};

// Made on first use and not at static initialisation, since a widget needs a QApplication to exist
// first.
Window& TheWindow() {
  static Window w;
  return w;
}

void BM_Png(benchmark::State& state) {
  QByteArray bytes;
  for (auto _ : state) bytes = ui::PictureFormats()[0].make(TheWindow().Source());
  // The size of the last run's picture, in units of 1000 bytes: 250,000 bytes show as 250.
  state.counters["kB"] = bytes.size() / 1000.0;
}

void BM_PngAtQtsDefaultLevel(benchmark::State& state) {
  QByteArray bytes;
  for (auto _ : state) {
    // Without this, a shorter picture would leave the tail of the previous one in the array.
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TheWindow().Source().area->grab().toImage().save(&buffer, "PNG");
  }
  state.counters["kB"] = bytes.size() / 1000.0;
}

void BM_Svg(benchmark::State& state) {
  QByteArray bytes;
  for (auto _ : state) bytes = ui::PictureFormats()[1].make(TheWindow().Source());
  state.counters["kB"] = bytes.size() / 1000.0;
}

BENCHMARK(BM_Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngAtQtsDefaultLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Svg)->Unit(benchmark::kMillisecond);

}  // namespace

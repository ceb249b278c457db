// Writing and reading the full 99-vertex network (4,851 paths) with our file
// code against plain standard-library streams doing the same bytes, in one
// process. The folder is the first argument (default /dev/shm, where the
// flush to disk of our safe save costs next to nothing; give a disk folder to
// see that cost too).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/network_file.h"
#include "model/plain_circle.h"

namespace {

using model::PlainCircle;

std::string folder = "/dev/shm";

struct Network : model::PlainNetwork {
  Network() {
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> pos(-20, 700), length(1, 2000000);
    for (int i = 0; i < model::kMaxSlots; ++i) {
      const int left = pos(rng);
      store.AddVertex(NewCircle(left, pos(rng)));
    }
    for (int i = 1; i <= model::kMaxSlots; ++i) {
      for (int j = 1; j < i; ++j) store.Lengths[i][j] = store.Lengths[j][i] = length(rng);
    }
  }
};

const Network& TheNetwork() {
  static Network net;
  return net;
}

std::string Path(const char* name) { return folder + "/rebrovik-bench-" + name + ".rbv"; }

void BM_OurWrite(benchmark::State& state) {
  const std::string path = Path("ours");
  for (auto _ : state) model::WriteNetworkFile(TheNetwork().store, path);
  std::remove(path.c_str());
}

void BM_StreamWrite(benchmark::State& state) {
  const model::NetworkStore& s = TheNetwork().store;
  const std::string path = Path("stream");
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= s.VertexCount; ++i) {
      out << i << ' ' << s.Shapes[i]->Left() << ' ' << s.Shapes[i]->Top();
      for (int j = 1; j < i; ++j) {
        if (s.Lengths[i][j] > 0) out << ' ' << j << ' ' << s.Lengths[i][j];
      }
      out << "\r\n";
    }
  }
  std::remove(path.c_str());
}

void BM_OurRead(benchmark::State& state) {
  const std::string path = Path("read");
  model::WriteNetworkFile(TheNetwork().store, path);
  for (auto _ : state) {
    model::PlainNetwork net;
    model::PlaceNetwork(net.store, model::ParseNetwork(model::ReadFileText(path)),
                        [&](int l, int t) { return net.NewCircle(l, t); });
    benchmark::DoNotOptimize(net.store.Lengths[99][98]);
  }
  std::remove(path.c_str());
}

void BM_StreamRead(benchmark::State& state) {
  const std::string path = Path("read");
  model::WriteNetworkFile(TheNetwork().store, path);
  for (auto _ : state) {
    model::PlainNetwork net;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int i = 0;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      int label, j, length;
      PlainCircle* c = net.NewCircle(0, 0);
      fields >> label >> c->left >> c->top;
      net.store.Shapes[++i] = c;
      while (fields >> j >> length) net.store.Lengths[i][j] = net.store.Lengths[j][i] = length;
    }
    net.store.VertexCount = static_cast<model::Slot>(i);
    benchmark::DoNotOptimize(net.store.Lengths[99][98]);
  }
  std::remove(path.c_str());
}

BENCHMARK(BM_OurWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1) folder = argv[1];
  std::printf("folder: %s, file of %zu bytes\n", folder.c_str(),
              model::FormatNetwork(TheNetwork().store).size());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

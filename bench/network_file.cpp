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

#include "formats/network_file.h"

namespace {

std::string folder = "/dev/shm";

model::Slot S(int slot) { return static_cast<model::Slot>(slot); }

model::Network MakeNetwork() {
  model::Network net;
  // The seed is fixed, so every benchmark here works on the same network from run to run.
  std::mt19937 rng(13);
  std::uniform_int_distribution<int> pos(-20, 700), length(1, 2000000);
  for (int i = 0; i < model::kMaxSlots; ++i) {
    const int left = pos(rng);
    net.AddVertex({left, pos(rng)});
  }
  for (int i = 1; i <= model::kMaxSlots; ++i) {
    // With j below i each pair gets one length, 99 * 98 / 2 = 4,851 in all. Lengths start at 1, as
    // BM_StreamWrite leaves out a pair whose length is 0.
    for (int j = 1; j < i; ++j) net.SetLength(S(i), S(j), length(rng));
  }
  return net;
}

const model::Network& TheNetwork() {
  // Built at the first call, which main makes to print the file's size, so its cost falls in no
  // benchmark's time.
  static const model::Network net = MakeNetwork();
  return net;
}

std::string Path(const char* name) { return folder + "/rebrovik-bench-" + name + ".rbv"; }

void BM_OurWrite(benchmark::State& state) {
  const std::string path = Path("ours");
  for (auto _ : state) formats::WriteNetworkFile(TheNetwork(), path);
  std::remove(path.c_str());
}

void BM_StreamWrite(benchmark::State& state) {
  const model::Network& s = TheNetwork();
  const std::string path = Path("stream");
  for (auto _ : state) {
    // The stream closes at the end of each pass, so its last buffer is written out within the
    // timed loop.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= s.VertexCount(); ++i) {
      out << i << ' ' << s.PositionOf(S(i)).left << ' ' << s.PositionOf(S(i)).top;
      // Vertex 3's line goes on with 1 and 2, each followed by its length; vertex 1's ends after
      // its top.
      for (int j = 1; j < i; ++j) {
        if (s.Length(S(i), S(j)) > 0) out << ' ' << j << ' ' << s.Length(S(i), S(j));
      }
      out << "\r\n";
    }
  }
  std::remove(path.c_str());
}

void BM_OurRead(benchmark::State& state) {
  const std::string path = Path("read");
  // Written by the same call as in BM_StreamRead and ahead of the loop, so both parse the same
  // bytes and only reading is timed.
  formats::WriteNetworkFile(TheNetwork(), path);
  for (auto _ : state) {
    const model::Network net =
        model::NetworkFromData(formats::ParseNetwork(formats::ReadFileText(path)));
    benchmark::DoNotOptimize(net.Length(99, 98));
  }
  std::remove(path.c_str());
}

void BM_StreamRead(benchmark::State& state) {
  const std::string path = Path("read");
  formats::WriteNetworkFile(TheNetwork(), path);
  for (auto _ : state) {
    model::Network net;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // The \r that getline leaves is white space to >>, so after the last pair the next read
      // fails and ends the inner loop.
      std::istringstream fields(line);
      int label, j, length;
      model::Position p;
      fields >> label >> p.left >> p.top;
      // The label is read only to get past it; the slot comes from AddVertex, and each j names a
      // vertex of an earlier line.
      const model::Slot i = net.AddVertex(p);
      while (fields >> j >> length) net.SetLength(i, S(j), length);
    }
    benchmark::DoNotOptimize(net.Length(99, 98));
  }
  std::remove(path.c_str());
}

BENCHMARK(BM_OurWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so it has to run before argv[1] is read as the
  // folder.
  benchmark::Initialize(&argc, argv);
  if (argc > 1) folder = argv[1];
  std::printf("folder: %s, file of %zu bytes\n", folder.c_str(),
              formats::FormatNetwork(TheNetwork()).size());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

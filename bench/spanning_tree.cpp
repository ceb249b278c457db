// Our tree builder against Boost Graph's Prim on the same full 99-vertex
// network, in one process so the ratio holds on a noisy machine.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "model/spanning_tree.h"

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
                                    boost::no_property, boost::property<boost::edge_weight_t, int>>;

struct Network {
  model::Network network;
  Graph graph{model::kMaxSlots};
};

std::unique_ptr<Network> MakeComplete(bool equalLengths) {
  auto net = std::make_unique<Network>();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> length(1, 1000);
  for (int i = 0; i < model::kMaxSlots; ++i) {
    net->network.AddVertex({0, 0});
  }
  for (int i = 1; i <= model::kMaxSlots; ++i) {
    for (int j = i + 1; j <= model::kMaxSlots; ++j) {
      const int len = equalLengths ? 1 : length(rng);
      net->network.SetLength(static_cast<model::Slot>(i), static_cast<model::Slot>(j), len);
      boost::add_edge(i - 1, j - 1, len, net->graph);
    }
  }
  return net;
}

long OurTotal(const model::Network& network) {
  long total = 0;
  for (const model::Pair& p : network.MarkedPairs()) total += network.Length(p.a, p.b);
  return total;
}

long BoostTotal(const Graph& g, const std::vector<Graph::vertex_descriptor>& pred) {
  long total = 0;
  const auto weight = boost::get(boost::edge_weight, g);
  for (std::size_t v = 0; v < pred.size(); ++v) {
    if (pred[v] != v) total += boost::get(weight, boost::edge(pred[v], v, g).first);
  }
  return total;
}

void CheckSameTotal(bool equalLengths) {
  auto net = MakeComplete(equalLengths);
  if (!model::BuildSpanningTree(net->network)) std::abort();
  std::vector<Graph::vertex_descriptor> pred(model::kMaxSlots);
  boost::prim_minimum_spanning_tree(net->graph, pred.data());
  const long ours = OurTotal(net->network), theirs = BoostTotal(net->graph, pred);
  std::printf("total length (%s): ours %ld, Boost %ld\n", equalLengths ? "equal" : "random", ours,
              theirs);
  if (ours != theirs) std::abort();
}

void BM_Ours(benchmark::State& state) {
  auto net = MakeComplete(state.range(0) != 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(model::BuildSpanningTree(net->network));
    benchmark::ClobberMemory();
  }
}

void BM_BoostPrim(benchmark::State& state) {
  auto net = MakeComplete(state.range(0) != 0);
  std::vector<Graph::vertex_descriptor> pred(model::kMaxSlots);
  for (auto _ : state) {
    boost::prim_minimum_spanning_tree(net->graph, pred.data());
    benchmark::DoNotOptimize(pred.data());
    benchmark::ClobberMemory();
  }
}

// Argument: 0 for random lengths 1..1000, 1 for all lengths equal.
BENCHMARK(BM_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_BoostPrim)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  CheckSameTotal(false);
  CheckSameTotal(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

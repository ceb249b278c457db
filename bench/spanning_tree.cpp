// Our tree builder against two references on the same full 99-vertex
// network, in one process so the ratios hold on a noisy machine: Boost
// Graph's Prim, whose binary heap is made for sparse graphs, and the
// textbook dense Prim over the network's own length matrix, O(N^2) like ours.
#include <benchmark/benchmark.h>

#include <array>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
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

// Prim as textbooks give it for a dense graph: each round takes the outside
// vertex with the cheapest link to the tree, then lowers its neighbours'
// links from its row of the matrix. Fills parent (0 for slot 1 and for an
// unreachable vertex) and returns the number of vertices reached.
int DensePrim(const model::Network& network,
              std::array<model::Slot, model::kMaxSlots + 1>& parent) {
  constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
  const int n = network.VertexCount();
  std::array<std::int64_t, model::kMaxSlots + 1> key;
  std::array<bool, model::kMaxSlots + 1> inTree{};
  key.fill(kNone);
  parent.fill(0);
  key[1] = 0;
  int reached = 0;
  for (int round = 0; round < n; ++round) {
    int u = 0;
    for (int v = 1; v <= n; ++v) {
      if (!inTree[v] && (u == 0 || key[v] < key[u])) u = v;
    }
    if (key[u] == kNone) break;
    inTree[u] = true;
    ++reached;
    const auto& row = network.Lengths(static_cast<model::Slot>(u));
    for (int v = 1; v <= n; ++v) {
      if (!inTree[v] && row[v] > 0 && row[v] < key[v]) {
        key[v] = row[v];
        parent[v] = static_cast<model::Slot>(u);
      }
    }
  }
  return reached;
}

long DenseTotal(const model::Network& network,
                const std::array<model::Slot, model::kMaxSlots + 1>& parent) {
  long total = 0;
  for (int v = 2; v <= network.VertexCount(); ++v) {
    total += network.Length(parent[v], static_cast<model::Slot>(v));
  }
  return total;
}

void CheckSameTotal(bool equalLengths) {
  auto net = MakeComplete(equalLengths);
  if (!model::BuildSpanningTree(net->network)) std::abort();
  std::vector<Graph::vertex_descriptor> pred(model::kMaxSlots);
  boost::prim_minimum_spanning_tree(net->graph, pred.data());
  std::array<model::Slot, model::kMaxSlots + 1> parent;
  if (DensePrim(net->network, parent) != model::kMaxSlots) std::abort();
  const long ours = OurTotal(net->network), boost = BoostTotal(net->graph, pred);
  const long dense = DenseTotal(net->network, parent);
  std::printf("total length (%s): ours %ld, Boost %ld, dense Prim %ld\n",
              equalLengths ? "equal" : "random", ours, boost, dense);
  if (ours != boost || ours != dense) std::abort();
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

void BM_DensePrim(benchmark::State& state) {
  auto net = MakeComplete(state.range(0) != 0);
  std::array<model::Slot, model::kMaxSlots + 1> parent;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DensePrim(net->network, parent));
    benchmark::DoNotOptimize(parent.data());
    benchmark::ClobberMemory();
  }
}

// Argument: 0 for random lengths 1..1000, 1 for all lengths equal.
BENCHMARK(BM_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_BoostPrim)->Arg(0)->Arg(1);
BENCHMARK(BM_DensePrim)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  CheckSameTotal(false);
  CheckSameTotal(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

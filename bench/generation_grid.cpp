// Grid tool costs on large grids: the automaton's cells per second per pass, the flood fill,
// the noise fill and the island tile choice.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "generation/CaveBuilder.h"
#include "generation/CellularAutomata.h"
#include "generation/IslandLayout.h"
#include "generation/WhiteNoise.h"

namespace {

using Gridwright::CellGrid;

CellGrid Noise(int size, uint32_t seed, float onChance = 0.5f) {
  Engine::Log::SetEcho(false);
  Gridwright::WhiteNoise noise;
  noise.onChance = onChance;
  Delvon::XorShift32 random = Delvon::XorShift32::FromSeed(seed);
  return noise.GetNoise(size, size, random);
}

// Apply with range(1) passes on a fresh copy of the noise each time; the copy is not timed.
void BM_CellularAutomata(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int passes = static_cast<int>(state.range(1));
  const CellGrid noise = Noise(size, 7u);
  const Gridwright::CellularAutomata automata{4, passes};
  CellGrid grid = noise;
  for (auto _ : state) {
    state.PauseTiming();
    grid = noise;  // reuses the storage
    state.ResumeTiming();
    automata.Apply(grid);
    benchmark::DoNotOptimize(grid.Data());
  }
  state.counters["cells_per_pass"] =
      benchmark::Counter(static_cast<double>(size) * size * passes *
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CellularAutomata)
    ->Args({4096, 1})
    ->Args({4096, 3})
    ->Args({4096, 16})
    ->Unit(benchmark::kMillisecond);

// The per-cell 3 x 3 pass the automaton replaces, for scale.
void BM_PlainAutomatonPass(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const CellGrid noise = Noise(size, 7u);
  CellGrid next(size, size);
  for (auto _ : state) {
    for (int x = 0; x < size; ++x) {
      for (int y = 0; y < size; ++y) {
        next(x, y) = Gridwright::CellularAutomata::CountNeighbours(x, y, noise) > 4 ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(next.Data());
  }
  state.counters["cells_per_pass"] = benchmark::Counter(
      static_cast<double>(size) * size * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainAutomatonPass)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_RemoveSmallAreas(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  CellGrid cave = Noise(size, 11u, 0.55f);
  Gridwright::CellularAutomata{4, 3}.Apply(cave);
  int filled = 0;
  CellGrid grid = cave;
  for (auto _ : state) {
    state.PauseTiming();
    grid = cave;  // reuses the storage
    state.ResumeTiming();
    filled = Gridwright::RemoveSmallAreas(grid, 4);
    benchmark::DoNotOptimize(grid.Data());
  }
  state.counters["open_cells"] = static_cast<double>(cave.Count(1));
  state.counters["areas_filled"] = filled;
  state.counters["cells"] = benchmark::Counter(
      static_cast<double>(size) * size * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RemoveSmallAreas)->Arg(256)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_WhiteNoise(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Engine::Log::SetEcho(false);
  Gridwright::WhiteNoise noise;
  Delvon::XorShift32 random = Delvon::XorShift32::FromSeed(3u);
  for (auto _ : state) benchmark::DoNotOptimize(noise.GetNoise(size, size, random).Data());
  state.counters["cells"] = benchmark::Counter(
      static_cast<double>(size) * size * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WhiteNoise)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_PlaceIslandTiles(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  CellGrid island = Noise(size, 5u, 0.6f);
  Gridwright::CellularAutomata{4, 3}.Apply(island);
  std::vector<Gridwright::TilePlacement> placements;
  for (auto _ : state) {
    Gridwright::PlaceIslandTiles(island, placements);
    benchmark::DoNotOptimize(placements.data());
  }
  state.counters["tiles"] = static_cast<double>(placements.size());
  state.counters["cells"] = benchmark::Counter(
      static_cast<double>(size) * size * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaceIslandTiles)->Arg(40)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

// Whole runs at the scene size: a 40 x 40 cave, and an island's cells with its tiles.
void BM_BuildCave(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  const int size = static_cast<int>(state.range(0));
  uint32_t seed = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Gridwright::BuildCave(size, size, seed++, {}, {}, 4).Data());
  }
}
BENCHMARK(BM_BuildCave)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_IslandRun(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  Gridwright::IslandData data;
  data.width = data.height = static_cast<int>(state.range(0));
  std::vector<Gridwright::TilePlacement> placements;
  uint32_t seed = 1;
  for (auto _ : state) {
    const CellGrid cells = Gridwright::GenerateIslandCells(data, seed++);
    Gridwright::PlaceIslandTiles(cells, placements);
    benchmark::DoNotOptimize(placements.data());
  }
}
BENCHMARK(BM_IslandRun)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

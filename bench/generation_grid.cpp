// Grid tool costs on large grids: the automaton's cells per second per pass, the flood fill,
// the noise fill and the island tile choice.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "generation/CaveBuilder.h"
#include "generation/CellularAutomata.h"
#include "generation/IslandLayout.h"
#include "generation/WhiteNoise.h"

namespace {

using Gridwright::CellGrid;

// Times grid generation on inputs that start from fixed seeds, so a run can be repeated on the
// same grids. The cases for a single step that needs an input grid prepare it before the timed
// loop, and where the step changes its grid they copy the input back with the timer paused. A
// hand-written smoothing pass is the baseline for the automaton and has to produce the same grid
// before it is timed. The log echo is one shared switch, so cases that do not come through here
// turn it off themselves.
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
  // BM_PlainAutomaton uses seed 7 too, so for a given side both start from the same grid and their
  // rates can be compared.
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
  // Counts each cell once per pass and divides by the measured time: side 1024 with 3 passes is
  // 3,145,728 cells an iteration. Runs with different pass counts are therefore on the same scale.
  state.counters["cells_per_pass"] =
      benchmark::Counter(static_cast<double>(size) * size * passes *
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// The pass as a person would write it: the 3 x 3 sum inline, the edges clipped on their own so
// that the interior loop has no branches and the compiler vectorises it.
void PlainPass(const CellGrid& in, CellGrid& out, int threshold) {
  // in and out must be different grids of the same size: the sums read neighbours as they were
  // before the pass, so writing in place would mix old and new values.
  const int width = in.Width(), height = in.Height();
  const auto clipped = [&](int x, int y) {
    // Neighbours outside the grid add nothing, as if they were 0. With threshold 4 and cells of 0
    // or 1, a corner sums only 4 cells and so becomes 0, while a cell on a side needs 5 of its 6.
    int sum = 0;
    for (int i = std::max(x - 1, 0); i <= std::min(x + 1, width - 1); ++i) {
      for (int j = std::max(y - 1, 0); j <= std::min(y + 1, height - 1); ++j) sum += in(i, j);
    }
    return sum > threshold ? 1 : 0;
  };
  for (int x = 0; x < width; ++x) {
    int* target = out.Data() + out.Index(x, 0);
    // The first and last columns lack a neighbour column, so a or c below would point outside the
    // grid.
    if (x == 0 || x == width - 1 || height < 3) {
      for (int y = 0; y < height; ++y) target[y] = clipped(x, y);
      continue;
    }
    // Cells with the same x lie consecutively along y, so three pointers reach the whole 3 x 3
    // block.
    const int* a = in.Data() + in.Index(x - 1, 0);
    const int* b = in.Data() + in.Index(x, 0);
    const int* c = in.Data() + in.Index(x + 1, 0);
    target[0] = clipped(x, 0);
    for (int y = 1; y < height - 1; ++y) {
      // The cell itself, b[y], is part of the sum: at threshold 4, five ones among the nine give 1
      // and four give 0.
      const int sum = a[y - 1] + a[y] + a[y + 1] + b[y - 1] + b[y] + b[y + 1] + c[y - 1] + c[y] +
                      c[y + 1];
      target[y] = sum > threshold ? 1 : 0;
    }
    target[height - 1] = clipped(x, height - 1);
  }
}

// range(1) plain passes, each into the other of two grids, from the same noise as above.
void BM_PlainAutomaton(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int passes = static_cast<int>(state.range(1));
  const CellGrid noise = Noise(size, 7u);
  {
    // The baseline must do the automaton's work: the same grid after the same passes.
    CellGrid ours = noise, plain = noise, next(size, size);
    Gridwright::CellularAutomata{4, passes}.Apply(ours);
    // After each swap plain holds the newest grid and next the one to overwrite. With 0 passes
    // plain is still the noise.
    for (int p = 0; p < passes; ++p) {
      PlainPass(plain, next, 4);
      std::swap(plain, next);
    }
    if (plain != ours) {
      state.SkipWithError("the plain pass gives another grid than the automaton");
      return;
    }
  }
  // next needs only the right size, not contents, because PlainPass writes each of its cells.
  CellGrid grid = noise, next(size, size);
  for (auto _ : state) {
    state.PauseTiming();
    grid = noise;
    state.ResumeTiming();
    // The threshold 4 has to match the one in BM_CellularAutomata; the check above covers only its
    // own literal, not this one.
    for (int p = 0; p < passes; ++p) {
      PlainPass(grid, next, 4);
      std::swap(grid, next);
    }
    benchmark::DoNotOptimize(grid.Data());
  }
  state.counters["cells_per_pass"] =
      benchmark::Counter(static_cast<double>(size) * size * passes *
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void AutomatonArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"side", "passes"});
  b->Args({1024, 1})->Args({1024, 3})->Args({4096, 1})->Args({4096, 3});
  b->Unit(benchmark::kMillisecond);
}
// The 16-pass run is added for the automaton alone, so it has no baseline figure beside it.
BENCHMARK(BM_CellularAutomata)->Apply(AutomatonArgs)->Args({4096, 16});
BENCHMARK(BM_PlainAutomaton)->Apply(AutomatonArgs);

void BM_RemoveSmallAreas(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  CellGrid cave = Noise(size, 11u, 0.55f);
  Gridwright::CellularAutomata{4, 3}.Apply(cave);
  int filled = 0;
  CellGrid grid = cave;
  for (auto _ : state) {
    state.PauseTiming();
    // The fill edits the grid in place; without this copy, iterations after the first would run on
    // a grid already filled.
    grid = cave;  // reuses the storage
    state.ResumeTiming();
    filled = Gridwright::RemoveSmallAreas(grid, 4);
    benchmark::DoNotOptimize(grid.Data());
  }
  // Open cells are counted in the cave before filling, while areas_filled is the result of the
  // last iteration.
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
  // The generator is not reseeded in the loop, so each iteration continues the stream where the
  // previous one stopped.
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
  // Declared outside the loop so that its storage can carry over from one iteration to the next.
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
  // Each iteration takes the next seed (1, 2, 3 and so on), so the figure averages over many caves
  // rather than one layout.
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
    // Generating the cells is timed along with choosing the tiles, unlike in BM_PlaceIslandTiles,
    // whose island is made before the loop.
    const CellGrid cells = Gridwright::GenerateIslandCells(data, seed++);
    Gridwright::PlaceIslandTiles(cells, placements);
    benchmark::DoNotOptimize(placements.data());
  }
}
BENCHMARK(BM_IslandRun)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

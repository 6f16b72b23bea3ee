// Point sampler cost: time per accepted point at radius 1, with 8 or 30 attempts per spawn
// point, against two versions of the same work that give the same points in the same order:
// - the textbook one: an index grid (one int per cell, -1 when empty) into the output list,
//   the clipped 5 x 5 scan that stops at the first close point, and otherwise the same spawn
//   list and direction draw as ours, so the ratio shows what the grid layout buys;
// - the plain one: the same index grid with a list erase and the library cosine and sine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "generation/PoissonDiscSampler.h"

namespace {

using Corvane::Distributions::PoissonDiscSampler;
using Corvane::Distributions::SpawnPointList;
using Delvon::XorShift32;
using Engine::Vector2;

// Times three ways of scattering points at least r apart, and the draw of a random direction on
// its own. Each sampler grows outwards from a start position: it picks a random spawn point, tries
// candidates around it, and either accepts one, which becomes a spawn point itself, or retires the
// spawn point. The two baselines must consume random numbers in exactly the sampler's order, since
// a small check run compares points and generator state before any timing. Reordering or skipping
// a draw in either one therefore turns its figure into an error.
void TextbookGeneratePoints(float r, Vector2 region, std::vector<Vector2>& points,
                            XorShift32& prng, int attempts) {
  // The cell's diagonal equals r, so a cell has room for one accepted point and a single int is
  // enough. For r = 1 the side is about 0.707, and a 60 x 40 region takes 85 x 57 cells.
  const float cellSize = r / 1.4142135f;
  const int columns = static_cast<int>(std::ceil(region.x / cellSize));
  const int rows = static_cast<int>(std::ceil(region.y / cellSize));
  std::vector<int> grid(static_cast<size_t>(columns) * rows, -1);
  // Points already in the list stay there but are not in the grid, so new ones keep no distance
  // from them. Grid values count from this offset.
  const size_t first = points.size();
  const float r2 = r * r;
  SpawnPointList spawn;
  // The start position only seeds the search: it enters neither points nor the grid, so later
  // points may land close to it.
  spawn.PushBack({region.x * 0.5f, 3.0f});
  while (!spawn.Empty()) {
    const uint32_t index = prng.NextIndex(static_cast<uint32_t>(spawn.Size()));
    const SpawnPointList::Slot slot = spawn.Find(static_cast<int>(index));
    const Vector2 centre = spawn.At(slot);
    bool found = false;
    Vector2 candidate;
    int cx = 0, cy = 0;
    for (int a = 0; a < attempts && !found; ++a) {
      // The direction is drawn before the distance, in separate statements, which fixes the order
      // of the draws. The distance runs from r towards 2r: with r = 1, a draw of 0.25 gives 1.25.
      const Vector2 direction = prng.NextDirection();
      candidate = centre + direction * (r + (2 * r - r) * prng.NextFloat());
      // A candidate outside the region still uses up an attempt and its draws. Passing this test
      // also means the coordinates are not negative when they are cut to cell numbers below.
      if (!(candidate.x >= 0 && candidate.x < region.x && candidate.y >= 0 &&
            candidate.y < region.y)) {
        continue;
      }
      // Rounding in the division can give a cell number equal to columns for a candidate just
      // inside the far edge; the clamp keeps it in the grid.
      cx = std::min(static_cast<int>(candidate.x / cellSize), columns - 1);
      cy = std::min(static_cast<int>(candidate.y / cellSize), rows - 1);
      bool clear = true;
      // A point closer than r is less than 1.42 cells away on each axis, so two cells either way
      // are enough.
      const int y0 = std::max(cy - 2, 0), y1 = std::min(cy + 2, rows - 1);
      for (int x = std::max(cx - 2, 0); x <= std::min(cx + 2, columns - 1) && clear; ++x) {
        const int* column = grid.data() + static_cast<size_t>(x) * rows;
        for (int y = y0; y <= y1; ++y) {
          const int value = column[y];
          // The comparison is strict, so a point at exactly r is accepted.
          if (value >= 0 && (points[first + value] - candidate).SqrMagnitude() < r2) {
            clear = false;
            break;
          }
        }
      }
      found = clear;
    }
    if (found) {
      // Stored before push_back, so the size is the new point's index: the third point stores 2.
      grid[static_cast<size_t>(cx) * rows + cy] = static_cast<int>(points.size() - first);
      points.push_back(candidate);
      spawn.PushBack(candidate);
    } else {
      // Each round adds a point or drops a spawn point. The spacing limits how many points fit, so
      // the list runs empty and the loop ends.
      spawn.RemoveAt(slot);
    }
  }
}

void PlainGeneratePoints(float r, Vector2 region, std::vector<Vector2>& points, XorShift32& prng,
                         int attempts) {
  const float cellSize = r / 1.4142135f;
  const int columns = static_cast<int>(std::ceil(region.x / cellSize));
  const int rows = static_cast<int>(std::ceil(region.y / cellSize));
  // Here 0 means empty and a cell holds the index plus one, so the third point stores 3.
  std::vector<int> grid(static_cast<size_t>(columns) * rows, 0);
  std::vector<Vector2> spawn{{region.x * 0.5f, 3.0f}};
  while (!spawn.empty()) {
    const uint32_t index = prng.NextIndex(static_cast<uint32_t>(spawn.size()));
    const Vector2 centre = spawn[index];
    bool found = false;
    Vector2 candidate;
    for (int a = 0; a < attempts && !found; ++a) {
      // One draw makes the angle, computed in float, widened for cos and sin and narrowed again.
      // The check needs bit-equal points, so changing a precision here can break the match.
      const float angle = prng.NextFloat() * 3.14159265358979f * 2.0f;
      const Vector2 direction(static_cast<float>(std::cos(static_cast<double>(angle))),
                              static_cast<float>(std::sin(static_cast<double>(angle))));
      candidate = centre + direction * (r + (2 * r - r) * prng.NextFloat());
      if (!(candidate.x >= 0 && candidate.x < region.x && candidate.y >= 0 &&
            candidate.y < region.y)) {
        continue;
      }
      const int cx = std::min(static_cast<int>(candidate.x / cellSize), columns - 1);
      const int cy = std::min(static_cast<int>(candidate.y / cellSize), rows - 1);
      bool clear = true;
      for (int x = std::max(cx - 2, 0); x <= std::min(cx + 2, columns - 1) && clear; ++x) {
        for (int y = std::max(cy - 2, 0); y <= std::min(cy + 2, rows - 1); ++y) {
          const int value = grid[static_cast<size_t>(x) * rows + y];
          if (value != 0 && (points[value - 1] - candidate).SqrMagnitude() < r * r) {
            clear = false;
            break;
          }
        }
      }
      found = clear;
    }
    if (found) {
      points.push_back(candidate);
      spawn.push_back(candidate);
      const int cx = std::min(static_cast<int>(candidate.x / cellSize), columns - 1);
      const int cy = std::min(static_cast<int>(candidate.y / cellSize), rows - 1);
      grid[static_cast<size_t>(cx) * rows + cy] = static_cast<int>(points.size());
    } else {
      // Erasing moves all later entries down, which costs linear time but keeps their order;
      // swapping in the last entry would make later indices pick other spawn points.
      spawn.erase(spawn.begin() + index);
    }
  }
}

using Generator = void (*)(float, Vector2, std::vector<Vector2>&, XorShift32&, int);

// Gives the sampler the exact signature of Generator, so it can be a template argument like the
// baselines.
void Ours(float r, Vector2 region, std::vector<Vector2>& points, XorShift32& prng,
          int attempts) {
  PoissonDiscSampler::GeneratePoints(r, region, points, prng, attempts);
}

// range(0) is the region's side, range(1) the attempts. A baseline that would time other work
// than ours (other points for a small check run) reports an error instead of a figure.
template <Generator Generate>
void BM_Sampler(benchmark::State& state) {
  const float size = static_cast<float>(state.range(0));
  const int attempts = static_cast<int>(state.range(1));
  // Dropped at compile time for Ours, which would only be compared with itself.
  if constexpr (Generate != &Ours) {
    std::vector<Vector2> expected, points;
    XorShift32 a = XorShift32::FromSeed(99u), b = a;
    Ours(1.0f, {60.0f, 40.0f}, expected, a, attempts);
    Generate(1.0f, {60.0f, 40.0f}, points, b, attempts);
    // Points are compared exactly and in order. Equal states also rule out extra draws that leave
    // the points unchanged.
    if (points != expected || a.state != b.state) {
      state.SkipWithError("the baseline gives other points than the sampler");
      return;
    }
  }
  std::vector<Vector2> points;
  size_t total = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    // clear keeps the capacity, so later iterations seldom pay for growing the list.
    points.clear();
    XorShift32 prng = XorShift32::FromSeed(seed++);
    Generate(1.0f, {size, size}, points, prng, attempts);
    benchmark::DoNotOptimize(points.data());
    total += points.size();
  }
  state.counters["points"] = static_cast<double>(points.size());
  // Rate and invert together give time divided by points: 2 s for 4,000,000 points reads as 0.5
  // microseconds. It uses the total over all iterations, whereas the points counter shows only the
  // last.
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PoissonDiscSampler(benchmark::State& state) { BM_Sampler<&Ours>(state); }
void BM_TextbookSampler(benchmark::State& state) { BM_Sampler<&TextbookGeneratePoints>(state); }
void BM_PlainSampler(benchmark::State& state) { BM_Sampler<&PlainGeneratePoints>(state); }

void SamplerArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"side", "attempts"});
  for (int side : {200, 1000}) {
    for (int attempts : {8, 30}) b->Args({side, attempts});
  }
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PoissonDiscSampler)->Apply(SamplerArgs);
BENCHMARK(BM_TextbookSampler)->Apply(SamplerArgs);
BENCHMARK(BM_PlainSampler)->Apply(SamplerArgs);

// The direction draw alone: table-based against the library calls it reproduces.
void BM_DirectionDraw(benchmark::State& state) {
  // Both direction cases start from the same state, set directly rather than through FromSeed.
  XorShift32 prng{12345u};
  for (auto _ : state) benchmark::DoNotOptimize(prng.NextDirection());
}
void BM_DirectionLibrary(benchmark::State& state) {
  XorShift32 prng{12345u};
  for (auto _ : state) {
    // The angle stays in double until the results are narrowed, and the raw draw is timed along
    // with the library calls.
    const double angle = XorShift32::DirectionAngle(prng.NextUInt());
    benchmark::DoNotOptimize(
        Vector2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))));
  }
}
BENCHMARK(BM_DirectionDraw);
BENCHMARK(BM_DirectionLibrary);

}  // namespace

// Point sampler cost: time per accepted point at radius 1 with 8 attempts per spawn point,
// against the same algorithm written the plain way (list erase, index grid, library trig).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "generation/PoissonDiscSampler.h"

namespace {

using Corvane::Distributions::PoissonDiscSampler;
using Delvon::XorShift32;
using Engine::Vector2;

void PlainGeneratePoints(float r, Vector2 region, std::vector<Vector2>& points, XorShift32& prng,
                         int attempts) {
  const float cellSize = r / 1.4142135f;
  const int columns = static_cast<int>(std::ceil(region.x / cellSize));
  const int rows = static_cast<int>(std::ceil(region.y / cellSize));
  std::vector<int> grid(static_cast<size_t>(columns) * rows, 0);
  std::vector<Vector2> spawn{{region.x * 0.5f, 3.0f}};
  while (!spawn.empty()) {
    const uint32_t index = prng.NextIndex(static_cast<uint32_t>(spawn.size()));
    const Vector2 centre = spawn[index];
    bool found = false;
    Vector2 candidate;
    for (int a = 0; a < attempts && !found; ++a) {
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
      spawn.erase(spawn.begin() + index);
    }
  }
}

template <bool Plain>
void BM_Sampler(benchmark::State& state) {
  const float size = static_cast<float>(state.range(0));
  std::vector<Vector2> points;
  size_t total = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    points.clear();
    XorShift32 prng = XorShift32::FromSeed(seed++);
    if constexpr (Plain) {
      PlainGeneratePoints(1.0f, {size, size}, points, prng, 8);
    } else {
      PoissonDiscSampler::GeneratePoints(1.0f, {size, size}, points, prng, 8);
    }
    benchmark::DoNotOptimize(points.data());
    total += points.size();
  }
  state.counters["points"] = static_cast<double>(points.size());
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PoissonDiscSampler(benchmark::State& state) { BM_Sampler<false>(state); }
void BM_PlainSampler(benchmark::State& state) { BM_Sampler<true>(state); }

BENCHMARK(BM_PoissonDiscSampler)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSampler)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// The direction draw alone: table-based against the library calls it reproduces.
void BM_DirectionDraw(benchmark::State& state) {
  XorShift32 prng{12345u};
  for (auto _ : state) benchmark::DoNotOptimize(prng.NextDirection());
}
void BM_DirectionLibrary(benchmark::State& state) {
  XorShift32 prng{12345u};
  for (auto _ : state) {
    const double angle = XorShift32::DirectionAngle(prng.NextUInt());
    benchmark::DoNotOptimize(
        Vector2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))));
  }
}
BENCHMARK(BM_DirectionDraw);
BENCHMARK(BM_DirectionLibrary);

}  // namespace

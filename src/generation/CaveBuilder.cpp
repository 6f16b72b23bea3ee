#include "generation/CaveBuilder.h"

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "generation/XorShift32.h"

namespace Gridwright {

uint32_t SeedFromRandomValue(float value) {
  const double product = static_cast<double>(value) * 4294967296.0;
  if (product >= 4294967296.0) return UINT32_MAX;
  if (!(product > 0.0)) return 0;
  return static_cast<uint32_t>(product);
}

CellGrid BuildCave(int width, int height, uint32_t seed, const WhiteNoise& noise,
                   const CellularAutomata& automata, int minAreaSize) {
  Delvon::XorShift32 random = Delvon::XorShift32::FromSeed(seed);
  Engine::Log::Info("Starting Generation...");
  const auto start = std::chrono::steady_clock::now();
  CellGrid cells = noise.GetNoise(width, height, random);
  automata.Apply(cells);
  RemoveSmallAreas(cells, minAreaSize);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  Engine::Log::Info("Generation finished in: {0}", static_cast<long long>(elapsed.count()));
  return cells;
}

int RemoveSmallAreas(CellGrid& cells, int minAreaSize) {
  const int width = cells.Width();
  const int height = cells.Height();
  if (width < 2 || height < 2) return 0;  // no start cells
  // One byte per cell with a frame of closed cells around the grid, so that neighbours are
  // index offsets without bounds tests; the frame is the grid's solid outside.
  enum : uint8_t { Closed = 0, Floor = 1, StartOnly = 2, Seen = 3 };
  const size_t stride = static_cast<size_t>(height) + 2;
  DELVON_ASSERT((static_cast<size_t>(width) + 2) * stride <= UINT32_MAX,
                "grid too large for 32-bit cell indices");
  std::vector<uint8_t> state((static_cast<size_t>(width) + 2) * stride, Closed);
  const int* values = cells.Data();
  for (int x = 0; x < width; ++x) {
    const int* line = values + cells.Index(x, 0);
    uint8_t* target = state.data() + (static_cast<size_t>(x) + 1) * stride + 1;
    for (int y = 0; y < height; ++y) {
      target[y] = line[y] == 1 ? Floor : (line[y] != 0 ? StartOnly : Closed);
    }
  }
  const auto positionOf = [stride](uint32_t index) {
    return GridPosition{static_cast<int>(index / stride) - 1, static_cast<int>(index % stride) - 1};
  };

  // One queue for the whole scan; an area's cells are exactly what went through it, in order.
  // Each cell enters it at most once, so it never needs more room than the grid has cells
  // (plus the slots the branch-free append writes past the end).
  const std::unique_ptr<uint32_t[]> queue(new uint32_t[cells.Size() + 4]);
  // (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1): this order decides which cell of an area is
  // taken last, the one its log line names. Unsigned wrap-around makes the negative offsets.
  const uint32_t offsets[4] = {static_cast<uint32_t>(0 - stride), static_cast<uint32_t>(stride),
                               static_cast<uint32_t>(-1), 1u};
  int filled = 0;
  for (int sx = 0; sx < width - 1; ++sx) {
    for (int sy = 0; sy < height - 1; ++sy) {
      const uint32_t start = static_cast<uint32_t>((static_cast<size_t>(sx) + 1) * stride +
                                                   static_cast<size_t>(sy) + 1);
      if (state[start] == Closed || state[start] == Seen) continue;
      queue[0] = start;
      state[start] = Seen;
      size_t head = 0;
      size_t tail = 1;
      while (head < tail) {
        const uint32_t p = queue[head++];
        // Written without branches: whether a neighbour is open is a coin toss in a cave.
        for (uint32_t offset : offsets) {
          const uint32_t n = p + offset;
          const bool open = state[n] == Floor;
          queue[tail] = n;
          tail += open ? 1 : 0;
          state[n] = open ? uint8_t{Seen} : state[n];
        }
      }
      const int count = static_cast<int>(tail);
      if (count < minAreaSize) {
        Engine::Log::Info("Area is too small: {0} | {1}", positionOf(queue[tail - 1]), count);
        for (size_t i = 0; i < tail; ++i) {
          const GridPosition cell = positionOf(queue[i]);
          cells(cell.x, cell.y) = 0;
        }
        ++filled;
      }
    }
  }
  return filled;
}

}  // namespace Gridwright

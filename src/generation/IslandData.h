#pragma once
// The settings of one island shape, kept as a data asset so that the shape can be regenerated.
#include <cstdint>

#include "generation/CellGrid.h"
#include "generation/CellularAutomata.h"
#include "generation/WhiteNoise.h"
#include "generation/XorShift32.h"

namespace Gridwright {

struct IslandData {
  int width = 40;        // grid cells along world X
  int height = 40;       // grid cells along world Z
  bool randomSeed = false;  // take the seed from the running time instead of `seed`
  uint32_t seed = 0;
  WhiteNoise baseNoise;
  CellularAutomata automata;
  int minAreaSize = 4;  // offered to callers; the island generator does not use it

  GridPosition Size() const { return {width, height}; }
  // `seed`, or with randomSeed the running time in whole seconds (the first second gives 0).
  uint32_t GetSeed(double runningTimeSeconds) const;
  // The same with the engine's running time (real seconds since the app started).
  uint32_t GetSeed() const;
  const WhiteNoise& BaseNoise() const { return baseNoise; }
  const CellularAutomata& Automata() const { return automata; }
  int MinAreaSize() const { return minAreaSize; }
  // baseNoise over [width, height], advancing the caller's state.
  CellGrid GetNoise(Delvon::XorShift32& rng) const { return baseNoise.GetNoise(width, height, rng); }
};

}  // namespace Gridwright

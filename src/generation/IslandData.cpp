/*
 * Picks an island's seed: the stored one, or the running time clamped into 32 bits.
 */
#include "generation/IslandData.h"

#include "engine/core/Time.h"

namespace Gridwright {

uint32_t IslandData::GetSeed(double runningTimeSeconds) const {
  if (!randomSeed) return seed;
  // The negated test also sends NaN to 0.
  if (!(runningTimeSeconds > 0.0)) return 0;
  if (runningTimeSeconds >= 4294967296.0) return UINT32_MAX;
  return static_cast<uint32_t>(runningTimeSeconds);
}

uint32_t IslandData::GetSeed() const { return GetSeed(Engine::Time::UnscaledTimeAsDouble()); }

}  // namespace Gridwright

/*
 * Fills the inner cells of a new grid with random 0s and 1s, scaling the chance per cell when
 * curves or radial shaping are on. Each inner cell takes one draw whatever its chance, so shaping
 * never changes how far the random state advances.
 */
#include "generation/WhiteNoise.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"

namespace Gridwright {

CellGrid WhiteNoise::GetNoise(int width, int height, Delvon::XorShift32& random) const {
  const auto start = std::chrono::steady_clock::now();
  CellGrid grid(width, height);
  // Without shaping the factor is 1 and onChance * 1 is onChance, so the curves are skipped.
  const bool shaped = useNoiseCurves || useRadialNoise;
  for (int x = 1; x < width - 1; ++x) {
    int* line = grid.Data() + grid.Index(x, 0);
    for (int y = 1; y < height - 1; ++y) {
      const float chance = shaped ? onChance * GetCurveNoise(x, y, width, height) : onChance;
      // A draw of exactly 0 passes even when the chance is 0.
      line[y] = random.NextFloat() <= chance ? 1 : 0;
    }
  }
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  Engine::Log::Info("WhiteNoise done in: {0}", elapsed.count());
  return grid;
}

float WhiteNoise::GetCurveNoise(int x, int y, int width, int height) const {
  const float u = static_cast<float>(x) / static_cast<float>(width);
  const float v = static_cast<float>(y) / static_cast<float>(height);
  float factor = 1.0f;
  if (useNoiseCurves) factor = noiseCurveX.Evaluate(u) * noiseCurveY.Evaluate(v);
  if (useRadialNoise) {
    // Doubling makes an edge middle 1 from a central centre; a corner gives about 1.41, past the
    // curves' [0, 1].
    const float dx = 2.0f * (u - centerX);
    const float dy = 2.0f * (v - centerY);
    factor *= radianNoise.Evaluate(std::sqrt(dx * dx + dy * dy));
  }
  return factor;
}

void WhiteNoise::KeepInEditorRanges() {
  for (float* value : {&onChance, &centerX, &centerY}) {
    *value = *value >= 0.0f ? std::min(*value, 1.0f) : 0.0f;  // NaN fails the test too
  }
}

}  // namespace Gridwright

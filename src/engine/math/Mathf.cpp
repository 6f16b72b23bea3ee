#include "engine/math/Mathf.h"

namespace Engine {

float Mathf::Round(float f) {
  if (!std::isfinite(f)) return f;
  // Done by hand rather than with nearbyint, so the result never depends on the FPU rounding
  // mode. f - floor(f) is exact for every float.
  const float below = std::floor(f);
  const float fraction = f - below;
  if (fraction < 0.5f) return below;
  if (fraction > 0.5f) return below + 1.0f;
  return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

}  // namespace Engine

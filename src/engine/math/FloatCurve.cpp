#include "engine/math/FloatCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FloatCurve::FloatCurve() : keys{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}} {}

FloatCurve::FloatCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {
  std::stable_sort(this->keys.begin(), this->keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

FloatCurve FloatCurve::Constant(float value) {
  return FloatCurve({{0.0f, value, 0.0f, 0.0f}, {1.0f, value, 0.0f, 0.0f}});
}

FloatCurve FloatCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float slope =
      timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return FloatCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

int FloatCurve::AddKey(Keyframe key) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  const auto inserted = keys.insert(at, key);
  return static_cast<int>(inserted - keys.begin());
}

float FloatCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (!(time > keys.front().time)) return keys.front().value;  // also NaN
  if (time >= keys.back().time) return keys.back().value;

  // The segment [left, right) that holds `time`; time is strictly inside the key range here.
  const auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *right;
  const Keyframe& a = *(right - 1);
  const float dt = b.time - a.time;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h11 = s3 - s2;
  // Written as a change from the left value so that a flat segment between equal values gives
  // exactly that value (the default curves must multiply by exactly 1).
  return a.value + (b.value - a.value) * h01 + dt * (h10 * a.outTangent + h11 * b.inTangent);
}

}  // namespace Engine

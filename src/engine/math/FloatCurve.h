#pragma once
// A keyframed curve from float to float, as designers edit it for shaping values.
//
// Between two keys the value follows a cubic Hermite segment built from the keys' values and
// their tangents (the left key's out tangent, the right key's in tangent, both as slopes in
// value per unit of time). Outside the keys the curve is clamped: before the first key it gives
// the first value, after the last key the last value. An infinite tangent on either side of a
// segment makes it a step that holds the left value until the right key. A curve without keys
// gives 0; a curve with one key gives that key's value everywhere.
//
// The default curve is constant 1 on [0, 1]: keys (0, 1) and (1, 1) with flat tangents.
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class FloatCurve {
 public:
  // Constant 1 on [0, 1].
  FloatCurve();
  // The keys in any order; they are kept sorted by time (equal times keep their given order).
  explicit FloatCurve(std::vector<Keyframe> keys);

  // Keys (0, value) and (1, value), flat.
  static FloatCurve Constant(float value);
  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static FloatCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys; }
  // Inserts the key at its place by time; returns its index.
  int AddKey(Keyframe key);
  void ClearKeys() { keys.clear(); }

  friend bool operator==(const FloatCurve&, const FloatCurve&) = default;

 private:
  std::vector<Keyframe> keys;
};

}  // namespace Engine

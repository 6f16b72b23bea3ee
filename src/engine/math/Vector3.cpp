/*
 * Holds the Vector3 operations that need a square root, an arctangent or a guarded division;
 * SignedAngle takes its size from Angle and adds only the sign.
 */
#include "engine/math/Vector3.h"

namespace Engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqrDistance = delta.SqrMagnitude();
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrLength = onNormal.SqrMagnitude();
  if (sqrLength < 1e-15f) return Zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) scales
  // by 6 / 4 = 1.5, giving (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  // atan2 of |cross| and dot keeps small angles precise, where acos of the dot would not.
  return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

}  // namespace Engine

#pragma once
// A rotation quaternion (x, y, z vector part, w scalar part).
//
// Defaults: a default-constructed quaternion is all zero, like a platform value left unset;
// `Identity()` is (0, 0, 0, 1). Applying the zero quaternion to a vector leaves it unchanged,
// because `operator*(Quaternion, Vector3)` uses the unnormalised expansion
// v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
//
// Conventions: angles are in degrees. `AngleAxis(a, axis)` = (axis.Normalized() * sin(a/2),
// cos(a/2)); a positive angle about +Y turns +Z toward +X, a positive angle about +X turns +Z
// toward -Y. `Euler(x, y, z)` rotates about Z first, then X, then Y: Euler = Y * X * Z.
// `a * b` is the Hamilton product and means "b, then a": (a * b) * v == a * (b * v).
// Equality is exact, component by component (q and -q are the same rotation but not equal).
#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation by `degrees` about axis; Identity for a (nearly) zero axis.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation about Z by z, then X by x, then Y by y (degrees).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Turns +Z onto forward and +Y as close to up as possible. Identity for a zero forward; when
  // forward is parallel to up, the shortest turn from +Z onto forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // The shortest turn from one direction onto another; a half turn about some axis
  // perpendicular to `from` when they are opposite; Identity when either is zero.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Turns from toward to by at most maxDegreesDelta, never past it.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  // Angle in degrees, [0, 180], of the rotation taking a to b.
  static float Angle(Quaternion a, Quaternion b);
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Conjugate divided by the squared norm; the zero quaternion stays zero.
  static Quaternion Inverse(Quaternion q);
  // Spherical interpolation along the short arc, `t` clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Component-wise interpolation along the short arc, normalised; `t` clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);

  // Unit quaternion; Identity when the norm is below 1e-5.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
  // Angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
  // x lies in [0, 90] or [270, 360). The zero quaternion gives (0, 0, 0).
  Vector3 EulerAngles() const;
  // Splits a rotation into an angle in degrees [0, 360] and a unit axis; Identity gives
  // 0 about +X.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(u, v);
    return v + (2.0f * q.w) * t + 2.0f * Vector3::Cross(u, t);
  }
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

}  // namespace Engine

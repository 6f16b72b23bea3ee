/*
 * Provides four-component float arithmetic as a small value type, written entirely inline. The
 * binary operators and static helpers take their vectors by value and return new ones, while the
 * compound assignments and Normalize change the object in place. Lengths build up from
 * SqrMagnitude through Magnitude, which Normalized and Distance use. Throughout, w is an ordinary
 * fourth component that counts in lengths, dot products and equality.
 */
#pragma once
// A 4D vector of floats, default (0, 0, 0, 0). Equality is exact, component by component.
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  // (v.x, v.y, v.z, w).
  constexpr explicit Vector4(Vector3 v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
  // Drops w.
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Index 0 to 3 is x, y, z, w; anything else is a programming error.
  constexpr float& operator[](int i) {
    DELVON_ASSERT(i >= 0 && i < 4, "Vector4 index out of range");
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const {
    DELVON_ASSERT(i >= 0 && i < 4, "Vector4 index out of range");
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector in the same direction; zero when the magnitude is below 1e-5.
  Vector4 Normalized() const {
    const float m = Magnitude();
    // A NaN magnitude fails this comparison too, so it also gives zero.
    return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4& operator+=(Vector4 o) {
    x += o.x; y += o.y; z += o.z; w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(Vector4 o) {
    x -= o.x; y -= o.y; z -= o.z; w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s; y *= s; z *= s; w *= s;
    return *this;
  }
  constexpr Vector4& operator/=(float s) {
    x /= s; y /= s; z /= s; w /= s;
    return *this;
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator*(Vector4 v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
  }
  friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
  friend constexpr Vector4 operator/(Vector4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
  }
  // A NaN component makes a vector unequal even to itself, while 0 and -0 compare equal.
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

  static constexpr float Dot(Vector4 a, Vector4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
  // `t` clamped to [0, 1].
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Values of t outside [0, 1] extrapolate: from 2 to 6 with t = 1.5 gives 8.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  // Steps from current toward target by at most maxDistanceDelta, never past it.
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // Zero distance must return here, or the division below would be 0 / 0. The sign test matters
    // because squaring hides it: with a step of -3 and a distance of 2, 9 >= 4 would jump to the
    // target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    // The unit direction is scaled by the step, so going from 0 to 10 along x by 3 lands on 3; a
    // negative step moves directly away from the target.
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
  }
  // The vector shortened to maxLength when it is longer.
  static Vector4 ClampMagnitude(Vector4 v, float maxLength) {
    // Comparing squares avoids a root for vectors already short enough. With maxLength 2, (0, 0,
    // 3, 4) has 25 > 4 and becomes (0, 0, 1.2, 1.6).
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
  }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // Each component is chosen separately, so the result can differ from both inputs: (1, 5, 0, 0)
  // and (2, 3, 0, 0) give (1, 3, 0, 0).
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
            Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
            Mathf::Max(a.w, b.w)};
  }
};

}  // namespace Engine

#pragma once
// Scalar maths for gameplay code: constants, clamping and interpolation, angles, and the
// project's only rounding helpers.
//
// Rounding rules used across the game:
// - `Round` / `RoundToInt`: nearest, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
//   -2.5 -> -2). Game formulas and counters use these.
// - `RoundHalfAwayFromZero` / `RoundHalfAwayFromZeroToInt`: the "0" numeric pattern's rule
//   (0.5 -> 1, 2.5 -> 3, -0.5 -> -1). Countdown and cooldown labels use these.
// - `CeilToInt`: rounding up (the per-spot treasure value).
//
// Every float -> int conversion here saturates: values above the int range give INT_MAX,
// below it INT_MIN, and NaN gives 0. None of them is undefined behaviour for any input.
#include <climits>
#include <cmath>
#include <limits>

namespace Engine {

struct Mathf {
  static constexpr float Pi = 3.14159265358979323846f;
  static constexpr float Deg2Rad = Pi / 180.0f;
  static constexpr float Rad2Deg = 180.0f / Pi;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // The smallest positive float (a denormal, about 1.401298e-45).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  // --- Basic functions ---------------------------------------------------------------------
  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int value) { return value < 0 ? (value == INT_MIN ? INT_MAX : -value) : value; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }

  // --- Clamping and interpolation ----------------------------------------------------------
  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  // `t` clamped to [0, 1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Steps from current toward target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Hermite interpolation between from and to, `t` clamped to [0, 1].
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // Loops t into [0, length].
  static float Repeat(float t, float length) {
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
  }
  // Bounces t between 0 and length.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  // True when a and b differ by less than a millionth of the larger (or a few denormals).
  static bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  // --- Angles in degrees -------------------------------------------------------------------
  // The shortest signed difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // Lerp that turns the short way round; `t` clamped to [0, 1].
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  // --- Rounding (see the file comment) -----------------------------------------------------
  // Nearest, halves to even. Infinities and NaN come back unchanged.
  static float Round(float f);
  static int RoundToInt(float f) { return SaturateToInt(Round(f)); }
  // Nearest, halves away from zero (the "0" numeric pattern).
  static float RoundHalfAwayFromZero(float f) { return std::round(f); }
  static int RoundHalfAwayFromZeroToInt(float f) { return SaturateToInt(std::round(f)); }
  static int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
  static int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }
  // Truncates toward zero and saturates: NaN -> 0, beyond the int range -> INT_MIN / INT_MAX.
  static int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
  }
};

}  // namespace Engine

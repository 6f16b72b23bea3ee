#pragma once
// The xorshift32 random state (Marsaglia's generator, shifts 13, 17 and 5) that the point
// sampler, the grid tools and the spot list draw from.
//
// The caller owns the state and passes it by reference, so every draw advances the caller's
// copy. A draw takes the current value v and then steps the state. From v:
// - a uniform float in [0, 1): the float 1.m whose 23 mantissa bits are v >> 9, minus 1;
// - an index below n: (v * n) >> 32 in 64-bit unsigned arithmetic;
// - a unit direction: angle = u * pi * 2 in floats (u the uniform float of one draw), then
//   (cos angle, sin angle) in double precision, rounded to floats.
// 0 is a fixed point: a zero state stays zero, so every float is 0, every index 0 and every
// direction (1, 0).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Delvon {

namespace detail {
struct SinCos {
  double sin;
  double cos;
};
// sin and cos of j * pi / 128, j = 0 .. 256.
extern const std::array<SinCos, 257> DirectionTable;
// pi / 128 in two parts; the first has at most 44 significant bits, so its product with a
// table index is exact and the reduction keeps full precision near the zeros of sin and cos.
inline constexpr double DirectionStep1 = 0x1.921fb54442e00p-6;
inline constexpr double DirectionStep2 = -0x1.cf72cece67600p-51;

// (cos x, sin x) from the table entry j nearest to x (|x - j * pi / 128| <= pi / 256 and a
// hair): short series for the remainder, rounded once to float at the end.
inline Engine::Vector2 UnitDirection(float angle, int j) {
  const double x = angle;
  const double dj = j;
  const double r = (x - dj * DirectionStep1) - dj * DirectionStep2;
  const double r2 = r * r;
  const double sinR = r + r * r2 * (-1.0 / 6.0 + r2 * (1.0 / 120.0 + r2 * (-1.0 / 5040.0)));
  const double cosRMinus1 = r2 * (-0.5 + r2 * (1.0 / 24.0 + r2 * (-1.0 / 720.0)));
  const SinCos& t = DirectionTable[static_cast<size_t>(j)];
  // Adding the table value last keeps the small corrections exact in the sum.
  const double s = t.sin + (t.sin * cosRMinus1 + t.cos * sinR);
  const double c = t.cos + (t.cos * cosRMinus1 - t.sin * sinR);
  return {static_cast<float>(c), static_cast<float>(s)};
}
}  // namespace detail

struct XorShift32 {
  uint32_t state = 0;

  // The state set to `seed`, then stepped once (seed 0 stays 0).
  static constexpr XorShift32 FromSeed(uint32_t seed) {
    XorShift32 random{seed};
    random.Step();
    return random;
  }

  constexpr void Step() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
  }

  // The current value; the state then advances.
  constexpr uint32_t NextUInt() {
    const uint32_t value = state;
    Step();
    return value;
  }

  // Uniform in [0, 1), in steps of 2^-23.
  constexpr float NextFloat() { return UnitFloat(NextUInt()); }

  // Uniform in [0, n); n = 0 gives 0.
  constexpr uint32_t NextIndex(uint32_t n) { return IndexBelow(NextUInt(), n); }

  // A unit vector at a uniform angle (one draw).
  Engine::Vector2 NextDirection() { return DirectionOfDraw(NextUInt()); }

  // The interpretations of one drawn value, for code that batches or replays draws.
  static constexpr float UnitFloat(uint32_t value) {
    return std::bit_cast<float>(0x3F800000u | (value >> 9)) - 1.0f;
  }
  static constexpr uint32_t IndexBelow(uint32_t value, uint32_t n) {
    return static_cast<uint32_t>((static_cast<uint64_t>(value) * n) >> 32);
  }
  // In [0, 2 pi).
  static constexpr float DirectionAngle(uint32_t value) {
    return UnitFloat(value) * Engine::Mathf::Pi * 2.0f;
  }
  // The direction of a drawn value; the table entry comes straight from the value's top bits
  // (angle / (pi / 128) is u * 256 up to rounding).
  static Engine::Vector2 DirectionOfDraw(uint32_t value) {
    return detail::UnitDirection(DirectionAngle(value),
                                 static_cast<int>(((value >> 9) + 16384u) >> 15));
  }
  // (cos angle, sin angle) rounded to the nearest floats, for angles in [0, 2 pi]: the same
  // floats as rounding the double-precision library results, at a fraction of their cost.
  static Engine::Vector2 Direction(float angle);
};

}  // namespace Delvon

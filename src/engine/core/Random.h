#pragma once
// The one global random source: Marsaglia's xorshift128, so a seed gives the same sequence on
// every run, compiler and platform. At program start the source is in the state InitState(0)
// gives; normal play seeds it from the clock, tests and `--seed` with a fixed number.
//
// Not for other threads: the game draws only on the main thread.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct RandomState {
  std::uint32_t x = 0, y = 0, z = 0, w = 0;
  friend constexpr bool operator==(const RandomState&, const RandomState&) = default;
};

// One xorshift128 sequence with the distributions drawn from it. The global source below is one
// of these; a system that wants numbers of its own (the particles) keeps another, so its draws
// never move the game's sequence.
class RandomStream {
 public:
  explicit RandomStream(std::uint32_t seed = 0) { Seed(seed); }
  // A stream that goes on from `state` (as GetState gave it).
  constexpr explicit RandomStream(const RandomState& from) : state(from) {}

  void Seed(std::uint32_t seed);
  RandomState GetState() const { return state; }
  // An all-zero state is replaced by the seed-0 state, since xorshift would stay at zero forever.
  void SetState(const RandomState& state);

  std::uint32_t NextUInt();
  float Value();
  int Range(int minInclusive, int maxExclusive);
  float Range(float min, float max);
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();
  Quaternion Rotation();

 private:
  RandomState state;
};

struct Random {
  static void InitState(std::uint32_t seed);
  // The whole generator state, to put back later with SetState (an all-zero state is replaced
  // by the seed-0 state, since xorshift would stay at zero forever).
  static RandomState GetState();
  static void SetState(const RandomState& state);

  // The next raw 32-bit draw.
  static std::uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform between min and max, both included (the bounds may come in either order).
  static float Range(float min, float max);
  // Uniform in the unit disc (magnitude <= 1).
  static Vector2 InsideUnitCircle();
  // Uniform in the unit ball (magnitude <= 1).
  static Vector3 InsideUnitSphere();
  // Uniform on the unit sphere.
  static Vector3 OnUnitSphere();
  // Uniform random rotation (a unit quaternion).
  static Quaternion Rotation();
};

}  // namespace Engine

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The murmur3 finaliser: a bijection that spreads every input bit over the whole word.
constexpr std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

// Spreads one seed over four words with the Mersenne Twister initialisation recurrence, then
// mixes each word: without the mixing, small seeds (0, 1, 2...) start from states so alike that
// xorshift's first draws visibly repeat each other.
constexpr RandomState Seeded(std::uint32_t seed) {
  std::uint32_t words[4] = {seed, 0, 0, 0};
  for (std::uint32_t i = 1; i < 4; ++i) {
    words[i] = 1812433253u * (words[i - 1] ^ (words[i - 1] >> 30)) + i;
  }
  RandomState s{Mix(words[0]), Mix(words[1]), Mix(words[2]), Mix(words[3])};
  if (s == RandomState{}) s.w = 1;  // xorshift would stay at zero forever
  return s;
}

constexpr double kTwoPi = 6.283185307179586476925;

constinit RandomStream global(Seeded(0));

RandomStream& Global() { return global; }

}  // namespace

void RandomStream::Seed(std::uint32_t seed) { state = Seeded(seed); }

void RandomStream::SetState(const RandomState& s) { state = s == RandomState{} ? Seeded(0) : s; }

std::uint32_t RandomStream::NextUInt() {
  std::uint32_t t = state.x ^ (state.x << 11);
  state.x = state.y;
  state.y = state.z;
  state.z = state.w;
  state.w = state.w ^ (state.w >> 19) ^ (t ^ (t >> 8));
  return state.w;
}

float RandomStream::Value() {
  // u / (2^32 - 1) is at most 1 in double, and rounding to float cannot pass 1.
  return static_cast<float>(NextUInt() / 4294967295.0);
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift maps the 32-bit draw onto [0, span) without a division.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float RandomStream::Range(float min, float max) {
  const double t = Value();
  const float result = static_cast<float>(min + (static_cast<double>(max) - min) * t);
  // Keep rounding from stepping outside the bounds.
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

Vector2 RandomStream::InsideUnitCircle() {
  // Rejection from the square: uniform, and the accepted point passes the magnitude test as
  // computed in float, not only in exact arithmetic.
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomStream::InsideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomStream::OnUnitSphere() {
  // Uniform height and angle (Archimedes): uniform on the sphere with exactly two draws.
  const double z = Range(-1.0f, 1.0f);
  const double angle = kTwoPi * Value();
  const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
  return Vector3(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)),
                 static_cast<float>(z));
}

Quaternion RandomStream::Rotation() {
  // Shoemake's uniform unit quaternion from three uniform draws.
  const double u1 = Value();
  const double a = kTwoPi * Value();
  const double b = kTwoPi * Value();
  const double s1 = std::sqrt(1.0 - u1);
  const double s2 = std::sqrt(u1);
  return Quaternion(static_cast<float>(s1 * std::sin(a)), static_cast<float>(s1 * std::cos(a)),
                    static_cast<float>(s2 * std::sin(b)), static_cast<float>(s2 * std::cos(b)))
      .Normalized();
}

void Random::InitState(std::uint32_t seed) { Global().Seed(seed); }
RandomState Random::GetState() { return Global().GetState(); }
void Random::SetState(const RandomState& state) { Global().SetState(state); }
std::uint32_t Random::NextUInt() { return Global().NextUInt(); }
float Random::Value() { return Global().Value(); }
int Random::Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
Vector2 Random::InsideUnitCircle() { return Global().InsideUnitCircle(); }
Vector3 Random::InsideUnitSphere() { return Global().InsideUnitSphere(); }
Vector3 Random::OnUnitSphere() { return Global().OnUnitSphere(); }
Quaternion Random::Rotation() { return Global().Rotation(); }

}  // namespace Engine

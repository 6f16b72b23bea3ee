/*
 * Pins down the random generator: its exact sequence, its saved state and the ranges of the values
 * derived from it. All draws advance one shared state, so each test first seeds it or sets it
 * outright. Edge cases use two prepared states whose next raw draw is the largest or the smallest
 * possible, which reaches the exact bounds that random sampling would rarely hit. The remaining
 * tests draw many values from a fixed seed and check limits and spread, so their results repeat
 * from run to run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace Engine {
namespace {

// Advances the shared generator by `count` steps, so comparing two sequences means resetting the
// state before each call.
std::vector<std::uint32_t> Draw(int count) {
  std::vector<std::uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(Random::NextUInt());
  return values;
}

// A state whose next draw is 0xFFFFFFFF, found by inverting one xorshift128 step.
constexpr RandomState kNextIsMax{0x38f8ff00u, 1u, 1u, 0u};
// A state whose next draw is 0.
constexpr RandomState kNextIsZero{0u, 1u, 1u, 0u};

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(42);
  const auto first = Draw(100);
  Random::InitState(42);
  EXPECT_EQ(Draw(100), first);
  Random::InitState(43);
  EXPECT_NE(Draw(100), first);
}

TEST(RandomTest, SequenceIsFixedAcrossBuilds) {
  // Reference values from an independent implementation of the seeding and of xorshift128.
  Random::InitState(12345);
  // These numbers fix both the seeding and the step function; changing either one alters every
  // seeded sequence.
  EXPECT_EQ(Draw(4), (std::vector<std::uint32_t>{562049726u, 1547903813u, 2428803510u, 2882303579u}));
}

// Read before main() runs, so the test holds however many tests ran in this process before it.
const RandomState kStateAtStart = Random::GetState();

TEST(RandomTest, StartsAsIfSeededWithZero) {
  Random::InitState(0);
  // The comparison uses the state saved during static initialization, because earlier tests in the
  // same process may have moved the generator on.
  EXPECT_EQ(Random::GetState(), kStateAtStart);
}

TEST(RandomTest, StateRoundTripsAndZeroStateIsReplaced) {
  Random::InitState(7);
  const RandomState saved = Random::GetState();
  const auto values = Draw(5);
  Random::SetState(saved);
  EXPECT_EQ(Draw(5), values);
  Random::SetState(RandomState{});
  // An all-zero state would stay zero under xorshift and yield nothing but zeros, so SetState has
  // to put another state in its place.
  EXPECT_NE(Random::GetState(), RandomState{});
}

TEST(RandomTest, ValueCoversBothEndsAndStaysInside) {
  Random::SetState(kNextIsMax);
  // The upper end is inclusive: the largest raw draw maps to exactly 1, so callers cannot assume a
  // value below 1.
  EXPECT_EQ(Random::Value(), 1.0f);
  Random::SetState(kNextIsZero);
  EXPECT_EQ(Random::Value(), 0.0f);
  Random::InitState(3);
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
}

TEST(RandomTest, IntRangeExcludesMaxAndHandlesEmptyRanges) {
  Random::InitState(11);
  std::set<int> seen;
  for (int i = 0; i < 10000; ++i) seen.insert(Random::Range(-1, 2));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The widest range at its extreme draws.
  Random::SetState(kNextIsMax);
  // The span from INT_MIN to INT_MAX is 2^32 - 1, too large for an int, so this catches signed
  // overflow in the width. The maximum is exclusive, hence INT_MAX - 1.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
  // The draw above moved the state on, so it is set again before each extreme case.
  Random::SetState(kNextIsMax);
  EXPECT_EQ(Random::Range(0, 10), 9);
  Random::SetState(kNextIsZero);
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
  Random::SetState(kNextIsMax);
  EXPECT_EQ(Random::Range(0.1f, 360.0f), 360.0f);
  Random::SetState(kNextIsZero);
  EXPECT_EQ(Random::Range(0.1f, 360.0f), 0.1f);
  Random::SetState(kNextIsMax);
  // Reversed float bounds are not treated as empty, unlike integer ones: the largest draw still
  // lands on the second argument.
  EXPECT_EQ(Random::Range(3.0f, -2.0f), -2.0f);
  Random::InitState(5);
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::Range(-4.0f, 6.0f);
    ASSERT_GE(v, -4.0f);
    ASSERT_LE(v, 6.0f);
  }
}

TEST(RandomTest, InsideUnitCircleFillsTheDisc) {
  Random::InitState(9);
  int quadrants[4] = {};
  int nearRim = 0;
  for (int i = 0; i < 10000; ++i) {
    const Vector2 p = Random::InsideUnitCircle();
    ASSERT_LE(p.Magnitude(), 1.0f);
    // The sign of x contributes 1 and the sign of y contributes 2, so (-0.5, 0.5) falls in slot 2.
    // An even spread puts about 2500 points in each slot.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    // The share beyond radius 0.9 is 1 - 0.81 = 0.19, about 1900 of 10000 points. Drawing the
    // radius uniformly would crowd the centre and give only about 1000, below the lower limit.
    if (p.Magnitude() > 0.9f) ++nearRim;
  }
  for (int count : quadrants) EXPECT_GT(count, 2000);
  // Uniform in area: about 19% of the points lie beyond radius 0.9.
  EXPECT_GT(nearRim, 1500);
  EXPECT_LT(nearRim, 2300);
}

TEST(RandomTest, SphereAndRotationDraws) {
  Random::InitState(21);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(Random::InsideUnitSphere().Magnitude(), 1.0f);
    ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    const Quaternion q = Random::Rotation();
    // The dot product of a quaternion with itself is its squared length, so this checks that the
    // rotation is normalized.
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace Engine

/*
 * Tests the scalar helpers of Mathf at the values where they are easiest to get wrong: rounding
 * ties, the limits of int, angle wrap-around and empty ranges. Results that must be exact use
 * EXPECT_EQ, while the angle and repeat cases allow a few units of float rounding.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

TEST(MathfTest, RoundingTable) {
  struct Case {
    float value;
    int nearestEven;
    int awayFromZero;
  };
  // Columns two and three differ only at a tie whose even neighbour lies nearer zero: 2.5 gives 2
  // or 3, but 3.5 gives 4 in both. Adding 0.5 and flooring would fail on 0.49999997f, because the
  // float sum rounds up to 1. 8388607.5f is the largest float that still has a fraction.
  const Case cases[] = {
      {0.5f, 0, 1},   {1.5f, 2, 2},    {2.5f, 2, 3},   {3.5f, 4, 4},     {9.5f, 10, 10},
      {0.4f, 0, 0},   {-0.5f, 0, -1},  {-2.5f, -2, -3}, {-3.5f, -4, -4}, {-0.4f, 0, 0},
      // Neighbours of the halves must not be taken for them.
      {0.49999997f, 0, 0}, {2.5000002f, 3, 3}, {2.4999998f, 2, 2},
      {8388607.5f, 8388608, 8388608}, {16777216.0f, 16777216, 16777216},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.nearestEven);
    EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.nearestEven));
    EXPECT_EQ(Mathf::RoundHalfAwayFromZeroToInt(c.value), c.awayFromZero);
    EXPECT_EQ(Mathf::RoundHalfAwayFromZero(c.value), static_cast<float>(c.awayFromZero));
  }
}

// Casting NaN or an out-of-range float to int is undefined in C++, so these four functions must
// handle such input before the cast. They share one signature, which lets one loop test them
// through function pointers.
TEST(MathfTest, IntConversionsSaturateAndMapNaNToZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = Mathf::Infinity;
  using Convert = int (*)(float);
  const Convert conversions[] = {&Mathf::RoundToInt, &Mathf::RoundHalfAwayFromZeroToInt,
                                 &Mathf::FloorToInt, &Mathf::CeilToInt};
  for (Convert convert : conversions) {
    EXPECT_EQ(convert(nan), 0);
    EXPECT_EQ(convert(inf), INT_MAX);
    EXPECT_EQ(convert(-inf), INT_MIN);
    EXPECT_EQ(convert(1e20f), INT_MAX);
    EXPECT_EQ(convert(-1e20f), INT_MIN);
    EXPECT_EQ(convert(2147483648.0f), INT_MAX);       // 2^31, just out of range
    EXPECT_EQ(convert(2147483520.0f), 2147483520);    // largest float below 2^31
    EXPECT_EQ(convert(-2147483648.0f), INT_MIN);      // exactly representable
  }
  // SaturateToInt truncates toward zero; flooring would give -8.
  EXPECT_EQ(Mathf::SaturateToInt(-7.9), -7);
  // The float version has a way to express NaN, so it passes it through instead of mapping it to
  // 0.
  EXPECT_TRUE(std::isnan(Mathf::Round(nan)));
}

TEST(MathfTest, FloorAndCeilToInt) {
  // The per-spot treasure value: 95 over 10 spots pays 10 each, an even split stays exact.
  EXPECT_EQ(Mathf::CeilToInt(95.0f / 10.0f), 10);
  EXPECT_EQ(Mathf::CeilToInt(100.0f / 10.0f), 10);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
}

// The raw difference from 350 to 10 is -340, which wraps to +20. LerpAngle adds half of that to
// its start and returns 360, not 0, so results are not wrapped. Once the step covers the remaining
// 20 degrees, MoveTowardsAngle returns the target as given, 10 and not 370.
TEST(MathfTest, AnglesWrapTheShortWay) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathfTest, RepeatPingPongAndSign) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
  // PingPong with length 2 has a period of 4: 3 is on the way back at 1, and 5 has started again,
  // also at 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, InterpolationClampsAndMoveTowardsStopsAtTarget) {
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Equal ends would divide by zero, so the result is defined as 0.
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
  EXPECT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
}

TEST(MathfTest, ApproximatelyIsRelative) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // A gap of 0.5 is only 5e-7 of a million, so it passes, while 0.001 beside 1 does not. Near zero
  // the tolerance shrinks too, and 1e-30 still differs from 0.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
}

}  // namespace
}  // namespace Engine

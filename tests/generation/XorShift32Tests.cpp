#include "generation/XorShift32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using Delvon::XorShift32;

TEST(XorShift32, StepsWithShifts13_17_5) {
  // The first outputs of Marsaglia's xorshift32 from state 1.
  XorShift32 random{1};
  EXPECT_EQ(random.NextUInt(), 1u);
  EXPECT_EQ(random.NextUInt(), 270369u);
  EXPECT_EQ(random.NextUInt(), 67634689u);
  EXPECT_EQ(random.state, 2647435461u);
}

TEST(XorShift32, CreationFromASeedStepsOnce) {
  EXPECT_EQ(XorShift32::FromSeed(1).state, 270369u);
  EXPECT_EQ(XorShift32::FromSeed(0).state, 0u);
}

TEST(XorShift32, ZeroStateStaysZero) {
  XorShift32 random = XorShift32::FromSeed(0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(random.NextFloat(), 0.0f);
    EXPECT_EQ(random.NextIndex(17), 0u);
    EXPECT_EQ(random.NextDirection(), Engine::Vector2(1.0f, 0.0f));
  }
  EXPECT_EQ(random.state, 0u);
}

TEST(XorShift32, FloatTakesTheTop23BitsAsMantissa) {
  struct Case {
    uint32_t value;
    float expected;
  };
  const Case cases[] = {
      {0u, 0.0f},
      {511u, 0.0f},                          // below the kept bits
      {512u, 0x1p-23f},                      // the lowest kept bit
      {0x80000000u, 0.5f},
      {0xFFFFFFFFu, 1.0f - 0x1p-23f},        // the largest value, still below 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(XorShift32::UnitFloat(c.value), c.expected);
    XorShift32 random{c.value};
    EXPECT_EQ(random.NextFloat(), c.expected);  // the value before the step is used
  }
}

TEST(XorShift32, IndexIsTheHighWordOfTheProduct) {
  struct Case {
    uint32_t value;
    uint32_t n;
    uint32_t expected;
  };
  const Case cases[] = {
      {0xFFFFFFFFu, 10u, 9u}, {0x80000000u, 3u, 1u}, {0x55555555u, 3u, 0u},
      {0x55555556u, 3u, 1u},  {0xFFFFFFFFu, 1u, 0u}, {123456u, 0u, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(XorShift32::IndexBelow(c.value, c.n), c.expected);
  }
}

TEST(XorShift32, DirectionIsTheNearestFloatOfEveryDrawableAngle) {
  // A draw's angle depends only on its top 23 bits, so this covers every direction a draw can
  // give: each must be the double-precision cosine and sine rounded to float.
  int mismatches = 0;
  for (uint32_t mantissa = 0; mantissa < (1u << 23); ++mantissa) {
    const uint32_t value = (mantissa << 9) | (mantissa & 511u);  // low bits play no part
    const float angle = XorShift32::DirectionAngle(value);
    const Engine::Vector2 direction = XorShift32::DirectionOfDraw(value);
    const float expectedX = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float expectedY = static_cast<float>(std::sin(static_cast<double>(angle)));
    if (direction.x != expectedX || direction.y != expectedY ||
        XorShift32::Direction(angle) != direction) {
      if (++mismatches <= 5) {
        ADD_FAILURE() << "angle " << angle << ": (" << direction.x << ", " << direction.y
                      << ") instead of (" << expectedX << ", " << expectedY << ")";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(XorShift32, DirectionUsesOneDrawAtUTimesTwoPi) {
  XorShift32 random{0x40000000u};  // u = 0.25: a quarter turn
  XorShift32 stepped = random;
  stepped.Step();
  const Engine::Vector2 direction = random.NextDirection();
  EXPECT_EQ(random.state, stepped.state);
  EXPECT_NEAR(direction.x, 0.0f, 1e-7f);
  EXPECT_EQ(direction.y, 1.0f);
}

}  // namespace

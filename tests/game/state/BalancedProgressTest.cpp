// The balance curve's formulas: the factor 1.1f^stage in single precision, ties to even.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/math/Format.h"
#include "game/state/BalancedProgress.h"

namespace {

// The tables pair a stage, or a lifetime coin total in the CurrentStage test, with the whole
// number the formula must give. They concentrate on where rounding happens, on ties and on the
// ends of the int range, while the depth, power and energy checks compare floats exactly.
struct StageCase {
  int stage;
  int expected;
};

TEST(BalancedProgressTest, UpgradeCostMakesTheFactorWholeBeforeTheHundred) {
  const StageCase cases[] = {
      {0, 100},       // 1
      {4, 100},       // 1.46 is nearest to 1
      {7, 200},       // 1.95 is nearest to 2
      {12, 300},      // 3.14
      {-8, 0},        // 0.47 is nearest to 0
      {177, 2120835200},
      {178, INT_MAX},  // 2332918800 would not fit
  };
  // Rounding comes before the multiplication, so costs move in steps of 100: stage 4 has the
  // factor 1.4641, which becomes 1 and costs 100. From stage 178 the product passes 2147483647 and
  // is held at INT_MAX.
  for (const StageCase& c : cases) EXPECT_EQ(BalancedProgress::UpgradeCost(c.stage), c.expected) << "stage " << c.stage;
}

TEST(BalancedProgressTest, CurrentStageTiesGoToTheEvenStage) {
  const StageCase cases[] = {
      {0, 0}, {149, 0}, {150, 0} /* 0.5 */, {151, 1}, {300, 1}, {450, 2} /* 1.5 */, {451, 2}, {750, 2} /* 2.5 */,
      {-150, 0} /* -0.5 */, {-450, -2},
      // Large totals, where a float quotient would already read 65536.503 as the tie 65536.5.
      {19660951, 65537}, {19661250, 65538} /* 65537.5 */, {INT_MAX, 7158279}, {INT_MIN, -7158279},
  };
  // The stage is the coin total divided by 300, rounded to nearest: 451 / 300 = 1.503 gives 2, and
  // the tie 750 / 300 = 2.5 goes down to the even 2.
  for (const StageCase& c : cases)
    EXPECT_EQ(BalancedProgress::CurrentStage(c.stage), c.expected) << "lifetime coins " << c.stage;
}

TEST(BalancedProgressTest, StageTreasureValueRoundsTheScaledFactor) {
  // Here the hundred is multiplied in before rounding, so stage 4 gives 146.41 and then 146, where
  // UpgradeCost gives 100.
  const StageCase cases[] = {{0, 100}, {4, 146}, {7, 195}, {-8, 47}, {178, INT_MAX}};
  for (const StageCase& c : cases)
    EXPECT_EQ(BalancedProgress::StageTreasureValue(c.stage), c.expected) << "stage " << c.stage;
}

TEST(BalancedProgressTest, DepthPowerAndEnergyScaleBySinglePrecisionFactor) {
  EXPECT_EQ(BalancedProgress::DiggingDepth(0), 3.0f);
  EXPECT_EQ(BalancedProgress::DiggingDepth(7), 1.94871736f * 3.0f);
  EXPECT_EQ(BalancedProgress::DiggingDepth(-8), 0.466507286f * 3.0f);
  // Stage 0 has a factor of exactly 1, so any base must come back unchanged, zero included.
  for (float base : {0.0f, 200.0f, 37.5f}) EXPECT_EQ(BalancedProgress::MaxEnergy(base, 0), base);
  EXPECT_EQ(BalancedProgress::MaxEnergy(200.0f, 4), 1.46410012f * 200.0f);
}

TEST(BalancedProgressTest, DiggingPowerIsTheFactorAndLogsItTwice) {
  Engine::LogCapture capture;
  EXPECT_EQ(BalancedProgress::DiggingPower(0), 1.0f);
  EXPECT_EQ(BalancedProgress::DiggingPower(7), 1.94871736f);
  EXPECT_TRUE(capture.Contains("MULTIPLIER 1 POWER 1"));
  EXPECT_TRUE(capture.Contains(Engine::Format("MULTIPLIER {0} POWER {0}", 1.94871736f)));
  // Each call writes one line that holds the factor twice, so two calls leave two lines.
  EXPECT_EQ(capture.Lines().size(), 2u);
}

}  // namespace

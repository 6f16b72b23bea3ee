/*
 * Checks the noise grid by replaying its random draws and by working out its curve factors by
 * hand. A cell is on when its draw is at most onChance times the factor from GetCurveNoise, and
 * only inner cells draw. The generator's state is therefore compared as well as the cells, since
 * one extra or missing draw would shift the results after it.
 */
#include "generation/WhiteNoise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"

namespace {

using Delvon::XorShift32;
using Engine::FloatCurve;
using Gridwright::CellGrid;
using Gridwright::WhiteNoise;

TEST(WhiteNoise, TwoOrFewerCellsAcrossDrawNothing) {
  Engine::LogCapture quiet;
  // With a side of two or less each cell lies on the border, so there is nothing to draw for. A
  // negative width ends up as 0.
  const int sizes[][2] = {{0, 5}, {1, 5}, {2, 9}, {9, 2}, {2, 2}, {9, 0}, {-3, 4}};
  for (const auto& size : sizes) {
    XorShift32 random{123u};
    const CellGrid grid = WhiteNoise{}.GetNoise(size[0], size[1], random);
    EXPECT_EQ(random.state, 123u);
    EXPECT_EQ(grid.Count(0), grid.Size());
    EXPECT_EQ(grid.Width(), std::max(size[0], 0));
  }
}

TEST(WhiteNoise, OneDrawPerInnerCellXOuterYInnerAndTheRingStaysZero) {
  Engine::LogCapture capture;
  WhiteNoise noise;
  noise.onChance = 0.5f;
  XorShift32 random{4242u};
  const CellGrid grid = noise.GetNoise(7, 5, random);

  XorShift32 replay{4242u};
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 5; ++y) {
      const bool inner = x > 0 && y > 0 && x < 6 && y < 4;
      // The && stops before NextFloat for border cells, so the replay advances 5 * 3 = 15 times
      // for the 7 x 5 grid.
      const int expected = inner && replay.NextFloat() <= 0.5f ? 1 : 0;
      EXPECT_EQ(grid(x, y), expected) << x << ", " << y;
    }
  }
  EXPECT_EQ(random.state, replay.state);
  ASSERT_EQ(capture.Lines().size(), 1u);
  // rfind with position 0 can match only at the start, which makes this a prefix test that ignores
  // the measured time.
  EXPECT_EQ(capture.Lines()[0].text.rfind("WhiteNoise done in: ", 0), 0u);
}

TEST(WhiteNoise, DrawEqualToTheChancePasses) {
  // The zero state draws 0.0 every time: a chance of 0 still lets every inner cell on.
  Engine::LogCapture quiet;
  WhiteNoise noise;
  noise.onChance = 0.0f;
  XorShift32 zero = XorShift32::FromSeed(0);
  const CellGrid grid = noise.GetNoise(6, 6, zero);
  // A 6 x 6 grid without its ring leaves 4 * 4 = 16 cells.
  EXPECT_EQ(grid.Count(1), 16u);

  XorShift32 seeded = XorShift32::FromSeed(5);
  EXPECT_EQ(noise.GetNoise(6, 6, seeded).Count(1), 0u);
}

TEST(WhiteNoise, CurvesShapeTheChanceByPosition) {
  WhiteNoise noise;
  EXPECT_EQ(noise.GetCurveNoise(3, 7, 10, 20), 1.0f);

  noise.useNoiseCurves = true;
  EXPECT_EQ(noise.GetCurveNoise(3, 7, 10, 20), 1.0f);  // the default curves are exactly 1
  noise.noiseCurveX = FloatCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  noise.noiseCurveY = FloatCurve::Linear(0.0f, 2.0f, 1.0f, 0.0f);
  // The position is taken as a share of the size: 5 / 10 gives 0.5 on the X curve, 5 / 20 gives 2
  // - 2 * 0.25 = 1.5 on the Y curve.
  EXPECT_FLOAT_EQ(noise.GetCurveNoise(5, 5, 10, 20), 0.5f * 1.5f);

  noise.useNoiseCurves = false;
  noise.useRadialNoise = true;
  noise.radianNoise = FloatCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);  // the distance itself
  EXPECT_FLOAT_EQ(noise.GetCurveNoise(5, 10, 10, 20), 0.0f);      // the centre
  EXPECT_FLOAT_EQ(noise.GetCurveNoise(0, 10, 10, 20), 1.0f);      // middle of an edge
  // Distance is measured in half sizes on each axis, so a corner is (1, 1) away from the centre.
  EXPECT_FLOAT_EQ(noise.GetCurveNoise(0, 0, 10, 20), std::sqrt(2.0f));
  noise.centerX = 0.0f;
  noise.centerY = 0.0f;
  EXPECT_FLOAT_EQ(noise.GetCurveNoise(0, 0, 10, 20), 0.0f);

  noise.useNoiseCurves = true;  // both shapings multiply
  EXPECT_FLOAT_EQ(noise.GetCurveNoise(5, 10, 10, 20), (0.5f * 1.0f) * std::sqrt(2.0f));
}

TEST(WhiteNoise, ChanceIsOnChanceTimesTheCurveFactor) {
  Engine::LogCapture quiet;
  WhiteNoise noise;
  noise.onChance = 1.0f;
  noise.useNoiseCurves = true;
  // Off on the left half of the grid, on over the right half.
  noise.noiseCurveX = FloatCurve({{0.0f, 0.0f, 0.0f, INFINITY}, {0.5f, 1.0f, 0.0f, 0.0f}});
  XorShift32 random = XorShift32::FromSeed(77);
  const CellGrid grid = noise.GetNoise(10, 4, random);
  for (int x = 1; x < 9; ++x) {
    // The step sits at 0.5, which x = 5 reaches exactly with 5 / 10.
    for (int y = 1; y < 3; ++y) EXPECT_EQ(grid(x, y), x >= 5 ? 1 : 0) << x << ", " << y;
  }
}

}  // namespace

#include "engine/math/FloatCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::FloatCurve;
using Engine::Keyframe;

TEST(FloatCurve, DefaultIsExactlyOneEverywhere) {
  const FloatCurve curve;
  ASSERT_EQ(curve.Keys().size(), 2u);
  for (float t : {-5.0f, 0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 1.0f, 3.0f}) {
    EXPECT_EQ(curve.Evaluate(t), 1.0f) << t;
  }
}

TEST(FloatCurve, EndsAreClamped) {
  const FloatCurve curve({{1.0f, 2.0f, 5.0f, 5.0f}, {3.0f, -4.0f, 5.0f, 5.0f}});
  EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(3.0f), -4.0f);
  EXPECT_EQ(curve.Evaluate(100.0f), -4.0f);
  EXPECT_EQ(curve.Evaluate(NAN), 2.0f);
}

TEST(FloatCurve, HermiteSegmentsFollowValuesAndTangents) {
  // Matching slopes give the straight line.
  const FloatCurve line = FloatCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
  for (float t : {0.25f, 0.5f, 1.0f, 1.5f}) EXPECT_FLOAT_EQ(line.Evaluate(t), 1.0f + 2.0f * t);

  // Flat tangents ease in and out: 3s^2 - 2s^3.
  const FloatCurve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);

  // A tangent alone bends a segment between equal values: slope 4 out of the first key gives
  // h10 * dt * 4 = (s^3 - 2s^2 + s) * 4 at s = 0.5.
  const FloatCurve bump({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 0.5f);

  // Three keys: each segment uses its own pair.
  const FloatCurve three({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, -1.0f},
                          {3.0f, -1.0f, -1.0f, -1.0f}});
  EXPECT_FLOAT_EQ(three.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(three.Evaluate(2.0f), 0.0f);
}

TEST(FloatCurve, InfiniteTangentHoldsTheLeftValue) {
  const FloatCurve step({{0.0f, 3.0f, 0.0f, INFINITY}, {1.0f, 7.0f, 0.0f, 0.0f}});
  EXPECT_EQ(step.Evaluate(0.99f), 3.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 7.0f);
}

TEST(FloatCurve, FewKeysAndKeyOrder) {
  EXPECT_EQ(FloatCurve(std::vector<Keyframe>{}).Evaluate(0.5f), 0.0f);
  EXPECT_EQ(FloatCurve({{0.3f, 9.0f, 1.0f, 1.0f}}).Evaluate(-1.0f), 9.0f);
  EXPECT_EQ(FloatCurve({{0.3f, 9.0f, 1.0f, 1.0f}}).Evaluate(2.0f), 9.0f);

  FloatCurve curve({{2.0f, 20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
  EXPECT_EQ(curve.Keys().front().time, 0.0f);
  EXPECT_EQ(curve.AddKey({1.0f, 10.0f, 0.0f, 0.0f}), 1);
  EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
  EXPECT_EQ(curve.Evaluate(1.5f), 15.0f);  // flat tangents, symmetric ease about the middle
  EXPECT_EQ(FloatCurve::Constant(0.25f).Evaluate(0.6f), 0.25f);
}

}  // namespace

/*
 * Tests the rotation conventions that other code relies on: axis directions, the order of Euler
 * angles, and which factor of a product acts first. Rotations are mostly compared by what they do
 * to vectors or through ExpectSameRotation, because q and -q turn vectors alike. Exact equality is
 * kept for fallbacks and for results that must return a given value unchanged. Zero quaternions
 * and zero vectors have defined results throughout.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation: q and -q both qualify.
void ExpectSameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so 1 or -1
  // means the same rotation. Both inputs must have length 1; a scaled quaternion would fail even
  // if its direction matched.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, tolerance) << "a=(" << a.x << ", " << a.y
                                                                 << ", " << a.z << ", " << a.w
                                                                 << ") b=(" << b.x << ", " << b.y
                                                                 << ", " << b.z << ", " << b.w << ")";
}

// The length of q, used to check that results are normalised.
float Norm(Quaternion q) { return std::sqrt(Quaternion::Dot(q, q)); }

// A default quaternion is not the identity, though it turns vectors the same way. The difference
// matters for comparisons and for products of quaternions.
TEST(QuaternionTest, DefaultIsAllZeroAndLeavesVectorsUnchanged) {
  const Quaternion unset;
  EXPECT_EQ(unset, Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_NE(unset, Quaternion::Identity());
  EXPECT_EQ(unset * Vector3(1.0f, -2.0f, 3.5f), Vector3(1.0f, -2.0f, 3.5f));
  EXPECT_EQ(Quaternion::Identity() * Vector3(1.0f, -2.0f, 3.5f), Vector3(1.0f, -2.0f, 3.5f));
}

TEST(QuaternionTest, EulerAxesAndSigns) {
  // Positive y turns +Z toward +X; negative x turns +Z up; positive z turns +X toward +Y.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::Forward(), Vector3::Up());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  ExpectSameRotation(Quaternion::Euler(0, 90, 0), Quaternion::AngleAxis(90, Vector3::Up()));
  // The length of the axis does not affect the angle, so (0, 5, 0) acts like Up. A zero axis has
  // no direction and gives the identity.
  ExpectSameRotation(Quaternion::AngleAxis(90, Vector3(0, 5, 0)),
                     Quaternion::AngleAxis(90, Vector3::Up()));
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, EulerRotatesZThenXThenY) {
  // Up goes to +Z under x = 90, then to +X under y = 90; the other order would leave +Z.
  ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::Up(), Vector3::Right());
  // The rightmost factor acts first, so this product turns about z by -70, then about x by 25,
  // then about y by 40.
  const Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) *
                              Quaternion::Euler(0, 0, -70);
  ExpectSameRotation(Quaternion::Euler(25, 40, -70), composed);
}

TEST(QuaternionTest, CompositionAppliesRightFactorFirst) {
  const Quaternion a = Quaternion::Euler(10, 70, -30);
  const Quaternion b = Quaternion::AngleAxis(123, Vector3(1, 2, 3));
  const Vector3 v(0.3f, -1.2f, 2.0f);
  ExpectNear((a * b) * v, a * (b * v));
  // A rotation must not change the length of a vector.
  EXPECT_NEAR((b * v).Magnitude(), v.Magnitude(), 1e-5f);
}

TEST(QuaternionTest, LookRotation) {
  const Quaternion right = Quaternion::LookRotation(Vector3::Right());
  ExpectNear(right * Vector3::Forward(), Vector3::Right());
  ExpectSameRotation(right, Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());

  // Up stays as close to the requested up as the forward allows.
  const Quaternion tilted = Quaternion::LookRotation(Vector3(1, 1, 0));
  // With Up as the requested direction, forward (1, 1, 0) allows no exact match. The nearest
  // perpendicular is (-1, 1, 0), scaled to length 1.
  ExpectNear(tilted * Vector3::Forward(), Vector3(1, 1, 0).Normalized());
  ExpectNear(tilted * Vector3::Up(), Vector3(-1, 1, 0).Normalized());
  ExpectNear(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(),
             Vector3::Right());

  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // Here forward is parallel to the requested up, so the roll is not determined. The loop
  // therefore checks only that the result has unit length and points the right way.
  for (const Vector3 forward : {Vector3::Up(), Vector3::Down(), Vector3(0, 3, 0)}) {
    const Quaternion q = Quaternion::LookRotation(forward);
    EXPECT_NEAR(Norm(q), 1.0f, 1e-6f);
    ExpectNear(q * Vector3::Forward(), forward.Normalized());
  }
}

TEST(QuaternionTest, FromToRotationIncludingOppositeVectors) {
  // For opposite vectors the cross product is zero and gives no axis, though each perpendicular
  // axis would do. The loop tests only where the first vector ends up, not which axis was chosen.
  const Vector3 pairs[][2] = {
      {Vector3::Forward(), Vector3::Right()}, {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
      {Vector3::Forward(), Vector3::Back()},  {Vector3::Right(), Vector3::Left()},
      {Vector3::Up(), Vector3::Down()},       {Vector3(1, 1, 1), Vector3(-2, -2, -2)},
      {Vector3(0, 0, 2), Vector3(0, 0, 5)},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(testing::Message() << pair[0].x << "," << pair[0].y << "," << pair[0].z << " -> "
                                    << pair[1].x << "," << pair[1].y << "," << pair[1].z);
    const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
    EXPECT_NEAR(Norm(q), 1.0f, 1e-6f);
    // Both sides are normalised because a rotation cannot turn a vector of length 2 into one of
    // length 5.
    ExpectNear(q * pair[0].Normalized(), pair[1].Normalized());
  }
  ExpectSameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                     Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, RotateTowardsCapsTheStep) {
  const Quaternion target = Quaternion::Euler(0, 90, 0);
  const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), target, 30.0f);
  // The full turn is 90 degrees, so a cap of 30 stops a third of the way.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), step), 30.0f, 1e-3f);
  ExpectSameRotation(step, Quaternion::Euler(0, 30, 0));
  // When the cap exceeds the remaining angle, the target comes back exactly. Callers can then test
  // for arrival with ==.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), target, 120.0f), target);
  EXPECT_EQ(Quaternion::RotateTowards(target, target, 5.0f), target);
}

TEST(QuaternionTest, AngleIsPreciseForSmallTurns) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up())),
              0.01f, 1e-4f);
  // q and -q are the same rotation.
  const Quaternion q = Quaternion::Euler(0, 50, 0);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 in;
    Vector3 expected;
  };
  // Angles come back in the range from 0 up to but not including 360, so -30 reads as 330 and 725
  // as 5. At x = 90 or -90, y and z turn about the same line and cannot be told apart; the
  // expected values there have the whole turn in y and z at 0.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{30, 45, 60}, {30, 45, 60}},
      {{10, 200, 350}, {10, 200, 350}}, {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},       {{89, 10, 20}, {89, 10, 20}},
      {{90, 30, 0}, {90, 30, 0}},       {{-90, 0, 0}, {270, 0, 0}},
      {{0, 0, 725}, {0, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
    const Quaternion q = Quaternion::Euler(c.in.x, c.in.y, c.in.z);
    const Vector3 angles = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(angles[i], 0.0f);
      EXPECT_LT(angles[i], 360.0f);
      // Compare on the circle so 359.9999 and 0 count as equal.
      EXPECT_NEAR(Mathf::DeltaAngle(angles[i], c.expected[i]), 0.0f, 2e-3f) << "axis " << i;
    }
    // Matching angles are not enough by themselves, so the angles are also turned back into a
    // quaternion and compared with q.
    ExpectSameRotation(Quaternion::Euler(angles), q);
  }
  // Angles outside the principal range come back as the same rotation.
  const Quaternion flipped = Quaternion::Euler(100, 20, 30);
  // An x of 100 lies beyond the quarter turn that can be read back. (80, 200, 210) describes the
  // same rotation as (100, 20, 30), so only the rotation is compared.
  ExpectSameRotation(Quaternion::Euler(flipped.EulerAngles()), flipped);
  EXPECT_EQ(Quaternion().EulerAngles(), Vector3::Zero());
}

TEST(QuaternionTest, InverseNormalizeAndInterpolation) {
  const Quaternion q = Quaternion::Euler(20, 30, 40);
  ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
  // Has length 2, to show that Inverse divides by the squared length. Merely negating x, y and z
  // would give a product with w = 4.
  const Quaternion doubled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
  const Quaternion product = Quaternion::Inverse(doubled) * doubled;  // exactly Identity, not -Identity
  EXPECT_NEAR(product.w, 1.0f, 1e-6f);
  ExpectNear(Vector3(product.x, product.y, product.z), Vector3::Zero(), 1e-6f);
  // A zero quaternion has no inverse and stays zero instead of dividing by zero, whereas
  // Normalized falls back to the identity.
  EXPECT_EQ(Quaternion::Inverse(Quaternion()), Quaternion());
  EXPECT_EQ(Quaternion().Normalized(), Quaternion::Identity());
  EXPECT_NEAR(Norm(doubled.Normalized()), 1.0f, 1e-6f);

  const Quaternion to = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), to, 0.5f), Quaternion::Euler(0, 45, 0));
  // Slerp clamps its factor, so 2 stops at the 90-degree target. The unclamped form goes on to
  // 180.
  ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), to, 2.0f), to);
  ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), to, 2.0f),
                     Quaternion::Euler(0, 180, 0));
  ExpectSameRotation(Quaternion::Lerp(Quaternion::Identity(), to, 0.5f), Quaternion::Euler(0, 45, 0));
  // The short way round: slerping toward -to is slerping toward to.
  ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion(-to.x, -to.y, -to.z, -to.w), 0.5f),
                     Quaternion::Euler(0, 45, 0));
}

TEST(QuaternionTest, ToAngleAxis) {
  float angle = 0.0f;
  Vector3 axis;
  Quaternion::AngleAxis(70.0f, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-4f);
  ExpectNear(axis, Vector3::Forward());
  // No turn means no axis, so the outputs are overwritten with angle 0 and the fixed axis Right.
  Quaternion::Identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::Right());
}

}  // namespace
}  // namespace Engine

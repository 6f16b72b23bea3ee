// The 4x4 matrix agrees with the quaternion and node transforms and maps view space to clip space.
#include <gtest/gtest.h>

#include "engine/visual/Matrix4x4.h"

namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Matrix4x4, RotationMatchesTheQuaternion) {
  const Quaternion cases[] = {Quaternion::AngleAxis(90.0f, Vector3::Up()),
                              Quaternion::AngleAxis(-37.0f, {1, 2, 3}),
                              Quaternion::Euler(10.0f, 200.0f, -45.0f), Quaternion::Identity()};
  const Vector3 v{0.3f, -1.2f, 2.5f};
  for (const Quaternion& q : cases) ExpectNear(Matrix4x4::Rotate(q).MultiplyVector(v), q * v);
  // The zero quaternion leaves vectors alone, as quaternion * vector does.
  ExpectNear(Matrix4x4::Rotate(Quaternion()).MultiplyVector(v), v);
}

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
  const Quaternion q = Quaternion::AngleAxis(90.0f, Vector3::Up());  // +Z turns to +X
  const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, q, {2, 1, 1});
  ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {10, 0, -2});
  ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {11, 0, 0});
  ExpectNear(m.MultiplyVector({0, 0, 1}), {1, 0, 0});
}

TEST(Matrix4x4, InverseUndoesTheMatrixAndIsZeroWhenSingular) {
  const Matrix4x4 m = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 60, 90), {2, 0.5f, 3});
  const Matrix4x4 identity = m * m.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(identity(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4{});
}

TEST(Matrix4x4, PerspectiveMapsTheViewVolumeOntoClipSpace) {
  const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
  ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
  ExpectNear(p.MultiplyPoint({0, 0, 100}), {0, 0, 1}, 1e-3f);
  // At 90 degrees the top edge at depth d is at height d; the right edge at aspect * d.
  ExpectNear(p.MultiplyPoint({0, 5, 5}), {0, 1, p.MultiplyPoint({0, 5, 5}).z});
  EXPECT_NEAR(p.MultiplyPoint({10, 0, 5}).x, 1.0f, 1e-5f);
  // Left stays left and up stays up (no mirroring).
  EXPECT_LT(p.MultiplyPoint({-1, 0, 5}).x, 0.0f);
  EXPECT_GT(p.MultiplyPoint({0, 1, 5}).y, 0.0f);
}

}  // namespace

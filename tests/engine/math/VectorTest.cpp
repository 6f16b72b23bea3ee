/*
 * Tests the value types for vectors, colours and rectangles, partly at compile time. The cases
 * centre on edges: lengths near zero, steps that reach their target, clamped and unclamped
 * factors, and shared rectangle borders. Most comparisons are exact, because the inputs were
 * picked so that float arithmetic gives the expected value; ExpectNear covers the Vector3 results
 * that involve rounding.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {
namespace {

// Trivially copyable types may be copied byte by byte, for instance into a buffer. Adding a
// user-written copy constructor or destructor to one of them would break the build here.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<Vector4> && std::is_trivially_copyable_v<Color> &&
              std::is_trivially_copyable_v<Rect>);
// Fixes the handedness of the axes: Right cross Up is Forward. As a static_assert it also requires
// these operations to stay constexpr.
static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
static_assert(Vector3(1, 2, 3) * 2.0f == 2.0f * Vector3(1, 2, 3));

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorTest, NormalizedIsZeroForTinyVectors) {
  EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
  // The limit applies to the length, not to single components: this vector is about 8.7e-6 long
  // and still counts as zero, while 2e-5 below is normalised.
  EXPECT_EQ(Vector3(5e-6f, 5e-6f, 5e-6f).Normalized(), Vector3::Zero());
  ExpectNear(Vector3(2e-5f, 0.0f, 0.0f).Normalized(), Vector3::Right());
  ExpectNear(Vector3(3.0f, 0.0f, 4.0f).Normalized(), Vector3(0.6f, 0.0f, 0.8f));
  EXPECT_EQ(Vector2(1e-6f, 0.0f).Normalized(), Vector2::Zero());
  EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 2.0f).Normalized(), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
  Vector3 v(0.0f, -2.0f, 0.0f);
  v.Normalize();
  EXPECT_EQ(v, Vector3::Down());
}

TEST(VectorTest, MoveTowardsNeverOvershoots) {
  const Vector3 target(3.0f, 0.0f, 4.0f);
  // The target lies exactly 5 away, so a step of 5 must land on it with no rounding left over.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 5.0f), target);
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 100.0f), target);
  ExpectNear(Vector3::MoveTowards(Vector3::Zero(), target, 1.0f), Vector3(0.6f, 0.0f, 0.8f));
  Vector3 walker;
  // Six steps of 0.75 cover 4.5 of the distance 5. The seventh would pass the target and is cut
  // short, which also removes the rounding error of the earlier steps.
  for (int i = 0; i < 7; ++i) walker = Vector3::MoveTowards(walker, target, 0.75f);
  EXPECT_EQ(walker, target);
  EXPECT_EQ(Vector2::MoveTowards(Vector2(1, 1), Vector2(1, 2), 3.0f), Vector2(1, 2));
}

TEST(VectorTest, AnglesAndTheirSigns) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Forward()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Left()), 180.0f);
  // A zero vector has no direction; the angle is defined as 0, not NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Forward()), 0.0f);
  // Small angles stay exact enough to steer by.
  EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 0.0057296f, 1e-6f);
  // Turning +Z toward +X is positive about +Y, as a positive Euler y angle does.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
  // Swapping the two vectors flips the sign about the same axis.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f);
  // In two dimensions, turning from +X to +Y is positive.
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
}

TEST(VectorTest, ProjectionsReflectionAndClamping) {
  const Vector3 v(2.0f, 3.0f, 4.0f);
  // The length of the second vector does not matter: projecting onto (0, 5, 0) keeps the y of 3. A
  // zero vector gives zero instead of a division by zero.
  EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 5.0f, 0.0f)), Vector3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), Vector3(2.0f, 0.0f, 4.0f));
  // The normal's component changes sign and the rest stays, so a downward (1, -1, 0) bounces up to
  // (1, 1, 0).
  EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::Up()), Vector3(1.0f, 1.0f, 0.0f));
  ExpectNear(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f), Vector3(0.0f, 0.0f, 2.0f));
  // Vectors shorter than the limit are returned as they are, not stretched to it.
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 1.0f, 0.0f), 2.0f), Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(Vector3::Scale(v, Vector3(2.0f, 0.5f, -1.0f)), Vector3(4.0f, 1.5f, -4.0f));
  EXPECT_EQ(Vector3::Min(v, Vector3(3, 1, 4)), Vector3(2, 1, 4));
  EXPECT_EQ(Vector3::Max(v, Vector3(3, 1, 4)), Vector3(3, 3, 4));
}

TEST(VectorTest, LerpClampsAndUnclampedExtrapolates) {
  EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3::One(), 2.0f), Vector3::One());
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), Vector3::One(), 2.0f), Vector3(2, 2, 2));
  // The factor is clamped at the lower end too, so -1 gives the start.
  EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2::One(), -1.0f), Vector2::Zero());
}

TEST(VectorTest, ConversionsAndIndexing) {
  const Vector3 v(1.0f, 2.0f, 3.0f);
  // Going to two dimensions drops z, and coming back fills it with 0, so the round trip loses it.
  EXPECT_EQ(Vector2(v), Vector2(1.0f, 2.0f));
  EXPECT_EQ(ToVector2(v), Vector2(1.0f, 2.0f));
  EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(ToVector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(Vector3(Vector4(v, 9.0f)), v);
  Vector3 w = v;
  w[2] = 7.0f;
  EXPECT_EQ(w[0] + w[1] + w[2], 10.0f);
  // Starting from (1, 2, 7), the four steps give (2, 3, 8), (2, 3, 0), (4, 6, 0) and (1, 1.5, 0).
  // Dividing by powers of two keeps them exact.
  w += Vector3::One();
  w -= Vector3(0.0f, 0.0f, 8.0f);
  w *= 2.0f;
  w /= 4.0f;
  EXPECT_EQ(w, Vector3(1.0f, 1.5f, 0.0f));
  // The -0.0f is harmless to this comparison, since IEEE zeros compare equal whatever their sign.
  EXPECT_EQ(-w, Vector3(-1.0f, -1.5f, -0.0f));
  EXPECT_NE(w, v);
}

TEST(ColorTest, DefaultsConstantsAndArithmetic) {
  // A default colour is fully transparent, but leaving out alpha in the three-value constructor
  // gives an opaque one.
  EXPECT_EQ(Color(), Color(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
  EXPECT_EQ(Color::Clear(), Color());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
  EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1.0f, 0.5f), Color(0.5f, 0.25f, 1.0f, 0.5f));
  // Arithmetic treats alpha like the other channels and does not clamp: halving Red halves its
  // alpha, and Red plus Green has an alpha of 2. WithAlpha replaces alpha alone.
  EXPECT_EQ(Color::Red() * 0.5f, Color(0.5f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(Color::Red() + Color::Green(), Color(1.0f, 1.0f, 0.0f, 2.0f));
  EXPECT_EQ(Color::Cyan().WithAlpha(0.2f), Color(0.0f, 1.0f, 1.0f, 0.2f));
}

TEST(RectTest, ContainsIncludesMinimumEdgesOnly) {
  // The arguments are position and size, so the rectangle spans 10 to 40 in x and 20 to 60 in y.
  // The upper edges are outside, so a point on a border shared by two neighbours belongs to just
  // one of them. MinMaxRect takes the two corners instead.
  const Rect r(10.0f, 20.0f, 30.0f, 40.0f);
  EXPECT_TRUE(r.Contains(Vector2(10.0f, 20.0f)));
  EXPECT_TRUE(r.Contains(Vector2(39.99f, 59.99f)));
  EXPECT_FALSE(r.Contains(Vector2(40.0f, 30.0f)));
  EXPECT_FALSE(r.Contains(Vector2(20.0f, 60.0f)));
  EXPECT_FALSE(r.Contains(Vector2(9.99f, 30.0f)));
  EXPECT_EQ(r.Center(), Vector2(25.0f, 40.0f));
  EXPECT_EQ(r.Size(), Vector2(30.0f, 40.0f));
  EXPECT_EQ(r.Position(), Vector2(10.0f, 20.0f));
  EXPECT_EQ(Rect::MinMaxRect(10.0f, 20.0f, 40.0f, 60.0f), r);
  EXPECT_EQ(r.XMax(), 40.0f);
  EXPECT_EQ(r.YMax(), 60.0f);
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
  const Rect r(0.0f, 0.0f, 10.0f, 10.0f);
  EXPECT_TRUE(r.Overlaps(Rect(5.0f, 5.0f, 10.0f, 10.0f)));
  // A rectangle wholly inside the other overlaps it although no edges cross.
  EXPECT_TRUE(r.Overlaps(Rect(2.0f, 2.0f, 1.0f, 1.0f)));
  EXPECT_FALSE(r.Overlaps(Rect(10.0f, 0.0f, 5.0f, 5.0f)));  // touching edge
  // This one ends at y = 0, where r begins, so they share only an edge.
  EXPECT_FALSE(r.Overlaps(Rect(0.0f, -5.0f, 5.0f, 5.0f)));
}

}  // namespace
}  // namespace Engine

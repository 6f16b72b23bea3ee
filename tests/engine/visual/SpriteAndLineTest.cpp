// Sprites and lines as world quads: where the corners land (following the node, lying flat or
// facing the camera), their colour and sprite, line points in local or world space, and what
// the frame packet takes of them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VisualSceneFixture.h"
#include "engine/core/Node.h"
#include "engine/render/FramePacketBuilder.h"
#include "engine/visual/Camera.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/SpriteRenderer.h"

namespace {

using Engine::CameraView;
using Engine::Color;
using Engine::LineRenderer;
using Engine::Node;
using Engine::Quaternion;
using Engine::SpriteRenderer;
using Engine::Vector3;
using Engine::WorldQuad;

// Compares component by component within 1e-4, enough slack for the float error that rotations
// leave. The checks are non-fatal, so a wrong corner does not hide the ones after it, and a
// failure is reported at these lines, not at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A camera above and behind the origin, looking down at it.
CameraView SlantedView() {
  CameraView view;
  // From the eye at (0, 10, -10), ten steps of (0, -1, 1) reach the origin, so the origin lies on
  // the middle axis of the view.
  const Quaternion look = Quaternion::LookRotation({0, -1, 1});
  view.eye = {0, 10, -10};
  view.right = look * Vector3::Right();
  view.up = look * Vector3::Up();
  view.forward = look * Vector3::Forward();
  return view;
}

// Each test gets its own host, started on an empty scene before the body runs. The packet tests
// depend on that: their exact quad counts hold only if the nodes they create are the only
// drawables.
class SpriteAndLineTest : public VisualTesting::VisualSceneFixture {
 protected:
  // Asks the drawable directly, without a packet or a camera node. AppendQuads adds to what the
  // vector holds, so a new vector per call keeps the counts to this drawable alone.
  std::vector<WorldQuad> Quads(const Engine::WorldDrawable& drawable, const CameraView& view = SlantedView()) {
    std::vector<WorldQuad> quads;
    drawable.AppendQuads(quads, view);
    return quads;
  }
};

TEST_F(SpriteAndLineTest, AFlatSpriteLiesInItsNodesGroundPlaneAndFollowsTheNode) {
  Node* parent = Node::Create("Parent");
  parent->SetPosition({1, 2, 3});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));  // local +X points along world -Z
  parent->SetLocalScale({2, 2, 2});
  Node* node = Node::Create("Ring", parent);
  auto* ring = node->AddComponent<SpriteRenderer>();
  ring->size = {1.0f, 0.5f};
  ring->color = Color(0.2f, 0.4f, 0.6f, 0.8f);

  auto quads = Quads(*ring);
  ASSERT_EQ(quads.size(), 1u);
  // Half size times the scale: 1 along local X (world -Z), 0.5 along local Z (world +X).
  ExpectNear(quads[0].corners[0], {1 - 0.5f, 2, 3 + 1});
  // Corners run (-X, -Z), (-X, +Z), (+X, +Z), (+X, -Z) in the node's own axes. Here local -X is
  // world +Z, so corners 0 and 1 share z = 4 and corners 2 and 3 share z = 2.
  ExpectNear(quads[0].corners[1], {1 + 0.5f, 2, 3 + 1});
  ExpectNear(quads[0].corners[2], {1 + 0.5f, 2, 3 - 1});
  ExpectNear(quads[0].corners[3], {1 - 0.5f, 2, 3 - 1});
  EXPECT_EQ(quads[0].color, Color(0.2f, 0.4f, 0.6f, 0.8f));
  // The sprite was not set above, so this pins the default name.
  EXPECT_EQ(quads[0].sprite, "ring");

  // Only the parent moves, yet the next call must give new corners: they come from the current
  // world transform, not from one kept since the first call.
  parent->SetPosition({-4, 0, 0});
  ExpectNear(Quads(*ring)[0].corners[0], {-4 - 0.5f, 0, 1});
}

TEST_F(SpriteAndLineTest, ABillboardSpriteFacesTheCameraAtItsScaledSize) {
  Node* node = Node::Create("Marker");
  node->SetPosition({3, 1, 2});
  node->SetRotation(Quaternion::Euler(30, 40, 50));  // ignored: only position and scale count
  node->SetLocalScale({2, 3, 1});
  auto* marker = node->AddComponent<SpriteRenderer>();
  marker->faceCamera = true;
  marker->sprite = "particle";

  const CameraView view = SlantedView();
  auto quads = Quads(*marker, view);
  ASSERT_EQ(quads.size(), 1u);
  const WorldQuad& q = quads[0];
  // The size is left at its default of 1 x 1, so scale 2 gives a half width of 1.0 and scale 3 a
  // half height of 1.5. Corner 0 is the camera's lower left and corner 2 the upper right.
  ExpectNear(q.corners[0], Vector3{3, 1, 2} - view.right * 1.0f - view.up * 1.5f);
  ExpectNear(q.corners[2], Vector3{3, 1, 2} + view.right * 1.0f + view.up * 1.5f);
  // Every edge lies across the view.
  EXPECT_NEAR(Vector3::Dot(q.corners[1] - q.corners[0], view.forward), 0.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(q.corners[3] - q.corners[0], view.forward), 0.0f, 1e-5f);
  EXPECT_EQ(q.sprite, "particle");
}

TEST_F(SpriteAndLineTest, LinePointsFollowTheNodeUnlessInWorldSpace) {
  Node* node = Node::Create("Line");
  node->SetPosition({5, 0, 0});
  node->SetRotation(Quaternion::Euler(0, 90, 0));
  auto* line = node->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {1, 0, 0});
  line->SetPosition(2, {1, 0, 2});
  line->width = 0.5f;
  line->color = Color::Red();

  // The mean of two opposite corners is the middle of the segment whatever the width or the turn
  // toward the camera, so these checks depend on the points alone.
  const auto centre = [](const WorldQuad& q) { return (q.corners[0] + q.corners[2]) * 0.5f; };
  auto local = Quads(*line);
  ASSERT_EQ(local.size(), 2u);  // one quad per segment
  // Local (1, 0, 0) is world (5, 0, -1) under the node's turn.
  ExpectNear(centre(local[0]), {5, 0, -0.5f});
  // Corners 1 and 2 are the pair at the segment's end, so their midpoint is the end point itself.
  ExpectNear((local[0].corners[1] + local[0].corners[2]) * 0.5f, {5, 0, -1});
  // Local (1, 0, 2) is world (7, 0, -1), as local +Z points along world +X. Halfway from (5, 0,
  // -1) is (6, 0, -1).
  ExpectNear(centre(local[1]), {6, 0, -1});
  EXPECT_EQ(local[0].color, Color::Red());
  EXPECT_TRUE(local[0].sprite.empty());

  // The same stored points are now read as world positions, so the node's place and turn drop out.
  // Switching must not convert them, which the GetPosition check below confirms.
  line->useWorldSpace = true;
  auto world = Quads(*line);
  ASSERT_EQ(world.size(), 2u);
  ExpectNear(centre(world[0]), {0.5f, 0, 0});
  ExpectNear(centre(world[1]), {1, 0, 1});
  EXPECT_EQ(line->GetPosition(2), Vector3(1, 0, 2));
}

TEST_F(SpriteAndLineTest, ASegmentIsAQuadOfTheLinesWidthTurnedTowardTheCamera) {
  auto* line = Node::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {-2, 0, 0});
  line->SetPosition(1, {2, 0, 0});
  line->width = 0.3f;
  const CameraView view = SlantedView();
  auto quads = Quads(*line, view);
  ASSERT_EQ(quads.size(), 1u);
  const WorldQuad& q = quads[0];
  // Corners 0 and 3 are the two sides at the segment's start. The segment runs along X and the eye
  // differs from it by the same Y and Z everywhere, so measuring the view direction from the
  // origin suits the whole length.
  const Vector3 across = q.corners[3] - q.corners[0];
  EXPECT_NEAR(across.Magnitude(), 0.3f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(across, Vector3::Right()), 0.0f, 1e-5f);
  // Across the segment and square to the direction toward the camera.
  EXPECT_NEAR(Vector3::Dot(across.Normalized(), (view.eye - Vector3::Zero()).Normalized()), 0.0f, 1e-5f);
  // Stepping half the width in from either side lands on the given points, so the quad neither
  // overshoots nor falls short of the segment's ends.
  ExpectNear(q.corners[0] + across * 0.5f, {-2, 0, 0});
  ExpectNear(q.corners[2] - across * 0.5f, {2, 0, 0});
}

TEST_F(SpriteAndLineTest, PointCountsGrowWithOriginsAndShrinkFromTheEnd) {
  auto* line = Node::Create("Line")->AddComponent<LineRenderer>();
  EXPECT_TRUE(Quads(*line).empty());
  line->SetPositionCount(1);
  line->SetPosition(0, {1, 2, 3});
  EXPECT_TRUE(Quads(*line).empty());  // one point is no segment
  // Growing keeps point 0 and fills the new places with the origin.
  line->SetPositionCount(3);
  EXPECT_EQ(line->PositionCount(), 3);
  EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
  EXPECT_EQ(line->GetPosition(2), Vector3::Zero());
  // Repeated points make no segment of their own.
  line->SetPosition(2, {1, 2, 3});
  // The first and last points are equal, but only neighbours are compared: out to the origin and
  // back is two segments.
  EXPECT_EQ(Quads(*line).size(), 2u);
  line->SetPosition(1, {1, 2, 3});
  EXPECT_TRUE(Quads(*line).empty());
  // A negative count is taken as zero.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(SpriteAndLineTest, ThePacketHoldsTheQuadsOfEnabledVisibleSpritesAndLines) {
  Node* eye = Node::Create("Camera");
  eye->SetPositionAndRotation({0, 10, -10}, Quaternion::LookRotation({0, -1, 1}));
  eye->AddComponent<Engine::Camera>();
  auto* lit = Node::Create("Lit")->AddComponent<SpriteRenderer>();
  lit->color = Color::Green();
  auto* hidden = Node::Create("Hidden")->AddComponent<SpriteRenderer>();
  hidden->color = Color::Clear();  // an unlit ring
  auto* off = Node::Create("Off")->AddComponent<SpriteRenderer>();
  off->SetEnabled(false);
  Node* inactive = Node::Create("Inactive");
  inactive->AddComponent<SpriteRenderer>();
  inactive->SetActive(false);
  auto* circle = Node::Create("Circle")->AddComponent<LineRenderer>();
  const Vector3 square[] = {{1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};  // closed
  circle->SetPositionCount(5);
  for (int i = 0; i < 5; ++i) circle->SetPosition(i, square[i]);

  Engine::FramePacketBuilder builder;
  Engine::FramePacket packet;
  builder.Build(packet, 1280, 720, 0.0f);
  // One quad for the lit sprite and four for the five-point line; the clear, disabled and inactive
  // sprites add none.
  ASSERT_EQ(packet.quads.size(), 1u + 4u);
  int green = 0;
  for (const WorldQuad& q : packet.quads) green += q.color == Color::Green() ? 1 : 0;
  EXPECT_EQ(green, 1);

  off->SetEnabled(true);
  lit->GetNode().Remove();
  // A whole frame runs between Remove and the next count.
  host.Frame();
  builder.Build(packet, 1280, 720, 0.0f);
  // The total is unchanged because one sprite comes in as another goes. It also shows that Build
  // replaces the packet's quads, since appending would give ten.
  EXPECT_EQ(packet.quads.size(), 1u + 4u);
}

// Rings lying side by side, outlined: in the packet every ring's outline comes before the
// ring, one copy grown and one shrunk by the outline's width, in the outline's colour faded as
// the ring is; a clear ring takes its outline with it.
TEST_F(SpriteAndLineTest, AnOutlinedSpriteDrawsItsRimJustBehindItAndFadesWithIt) {
  Node* eye = Node::Create("Camera");
  eye->SetPositionAndRotation({0, 12, -9}, Quaternion::LookRotation({0, -12, 9}));
  eye->AddComponent<Engine::Camera>();
  std::vector<SpriteRenderer*> rings;
  // The half widths 0.75, 1.15 and 1.55, each also 0.06 larger and smaller, give nine distinct
  // values, so a quad can be recognised by its size alone.
  for (float diameter : {1.5f, 2.3f, 3.1f}) {
    auto* ring = Node::Create("Ring")->AddComponent<SpriteRenderer>();
    ring->size = {diameter, diameter};
    ring->color = Color(0.35f, 1.0f, 0.45f, 0.5f);
    ring->outlineWidth = 0.06f;
    ring->outlineColor = Color(0.0f, 0.1f, 0.0f, 0.8f);
    rings.push_back(ring);
  }
  Engine::FramePacketBuilder builder;
  Engine::FramePacket packet;
  builder.Build(packet, 1280, 720, 0.0f);
  ASSERT_EQ(packet.quads.size(), 9u);
  // The outline's alpha is multiplied by the ring's: 0.8 * 0.5 = 0.4. Halving a float is exact, so
  // the colours can be compared with EXPECT_EQ.
  const Color rim(0.0f, 0.1f, 0.0f, 0.4f);
  for (size_t r = 0; r < rings.size(); ++r) {
    const float half = rings[r]->size.x * 0.5f;
    // One past the last index means not found; the ASSERT_LT below stops the test before that
    // value is used as an index.
    size_t ringAt = packet.quads.size();
    std::vector<size_t> rimsAt;
    for (size_t i = 0; i < packet.quads.size(); ++i) {
      const WorldQuad& q = packet.quads[i];
      // The nodes are not turned, so local X is world X and this difference is the full width.
      const float h = (q.corners[2].x - q.corners[0].x) * 0.5f;
      if (std::abs(h - half) < 1e-4f) ringAt = i;
      if (std::abs(h - (half + 0.06f)) < 1e-4f || std::abs(h - (half - 0.06f)) < 1e-4f) {
        rimsAt.push_back(i);
        EXPECT_EQ(q.color, rim);
        EXPECT_EQ(q.sprite, "ring");
      }
    }
    ASSERT_LT(ringAt, packet.quads.size());
    EXPECT_EQ(packet.quads[ringAt].color, rings[r]->color);
    ASSERT_EQ(rimsAt.size(), 2u) << "one grown, one shrunk";
    for (size_t at : rimsAt) EXPECT_LT(at, ringAt) << "drawn before the ring it outlines";
  }

  rings[1]->color = Color::Clear();
  rings[2]->outlineWidth = 0.0f;
  builder.Build(packet, 1280, 720, 0.0f);
  // The first ring keeps its three quads, the clear one loses its rims too, and the one with zero
  // outline width draws only itself.
  EXPECT_EQ(packet.quads.size(), 3u + 0u + 1u);
}

}  // namespace

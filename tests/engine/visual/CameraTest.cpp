// The camera projects the world onto the screen the way it looks, and back.
#include <gtest/gtest.h>

#include "VisualSceneFixture.h"
#include "engine/core/Node.h"
#include "engine/visual/Camera.h"

namespace {

using Engine::Camera;
using Engine::Node;
using Engine::Quaternion;
using Engine::Vector3;

// Checks the mapping between world points and pixels, and the choice of main camera. Each test
// places cameras through a shared helper in the fixture's scene, then projects known points and
// compares them with positions worked out for a 1280 by 720 screen. Screen y grows upward, and the
// z of a screen point carries its depth in front of the camera, which the way back to the world
// depends on.
class CameraTest : public VisualTesting::VisualSceneFixture {
 protected:
  Camera* MakeCamera(Vector3 position, Quaternion rotation) {
    Node* node = Node::Create("Camera");
    node->SetPositionAndRotation(position, rotation);
    return node->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ThePointAheadIsAtTheCentreAndTheEdgesOfTheViewAtTheScreenEdges) {
  Camera* camera = MakeCamera({0, 0, 0}, Quaternion::Identity());
  // The angle is vertical: half of it is 45 degrees, whose tangent is 1, so the visible
  // half-height equals the depth.
  camera->fieldOfView = 90.0f;
  const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // At 90 degrees the top of the view at depth 10 is 10 up; the right edge 10 * 16/9 across.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 10}).y, 720.0f, 1e-2f);
  EXPECT_NEAR(camera->WorldToScreenPoint({10 * 16.0f / 9.0f, 0, 10}).x, 1280.0f, 1e-2f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind
}

TEST_F(CameraTest, AFollowCameraAboveAndBehindSeesRightAsRightAndAheadAsUp) {
  // The usual game view: up and behind the character, looking down at it.
  const Vector3 offset{0.0f, 12.0f, -9.0f};
  // Looking along -offset aims at the origin, so the character lands in the centre at depth
  // sqrt(12 * 12 + 9 * 9) = 15.
  Camera* camera = MakeCamera(offset, Quaternion::LookRotation(-offset));
  const Vector3 character = camera->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(character.x, 640.0f, 1e-2f);
  EXPECT_NEAR(character.y, 360.0f, 1e-2f);
  EXPECT_NEAR(character.z, 15.0f, 1e-3f);
  EXPECT_GT(camera->WorldToScreenPoint({2, 0, 0}).x, character.x + 10.0f);
  // Seen from above, a point farther along the ground appears higher on the screen. The ten-pixel
  // margin rules out a match by rounding.
  EXPECT_GT(camera->WorldToScreenPoint({0, 0, 2}).y, character.y + 10.0f);
  EXPECT_GT(camera->WorldToScreenPoint({0, 2, 0}).y, character.y);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
  // Turns about all three axes at once, so a swapped axis or a wrong rotation order cannot cancel
  // out.
  Camera* camera = MakeCamera({3, 7, -4}, Quaternion::Euler(35.0f, 20.0f, 5.0f));
  camera->fieldOfView = 50.0f;
  for (const Vector3 world : {Vector3{1, 0, 2}, Vector3{-6, 2, 9}, Vector3{4, -1, 0}}) {
    const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
  }
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneWithTheLowestDepth) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = MakeCamera({}, Quaternion::Identity());
  Camera* second = MakeCamera({}, Quaternion::Identity());
  // At equal depth the camera created first wins.
  EXPECT_EQ(Camera::Main(), first);
  second->depth = -1;
  EXPECT_EQ(Camera::Main(), second);
  // An inactive node takes its camera out of the choice, as does disabling the component below,
  // even when its depth is the lowest.
  second->GetNode().SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace

// A finger on the joystick walks the character: presses and drags at screen pixels on the
// walk-test scene, through the event system, the joystick, the input reader, the controller and
// the motor, at the host's normal 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/CharacterMotor.h"
#include "input/JoystickMovement.h"
#include "player/PlayerCamera.h"
#include "scenes/WalkTestScene.h"

namespace {

using Delvon::Scenes::WalkTestLayout;
using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;

// The ground speed a target speed settles at (blend 15/s, damping 0.1/s, 0.02 s steps).
float SteadySpeed(float target) {
  const float blend = 1.0f - std::exp(-15.0f * 0.02f);
  const float damping = 1.0f / (1.0f + 0.1f * 0.02f);
  return target * blend * damping / (1.0f - damping * (1.0f - blend));
}

Vector3 Horizontal(Vector3 v) { return {v.x, 0.0f, v.z}; }

class WalkTest : public ::testing::Test {
 protected:
  void Restart() {
    Delvon::Scenes::RegisterWalkTestScene(0);
    ASSERT_TRUE(host.Start());
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    motor = scene.FindRoot("Player")->GetComponent<Engine::CharacterMotor>();
    base = scene.FindRoot("JoystickCanvas")
               ->FindChild("JoystickBase")
               ->GetComponent<Engine::RectTransform>();
    host.Frames(2);  // started and standing
  }
  void SetUp() override { Restart(); }
  float Speed() const { return Horizontal(motor->Velocity()).Magnitude(); }

  Engine::HeadlessHost host{{.screenWidth = 1280, .screenHeight = 720}};
  Engine::CharacterMotor* motor = nullptr;
  Engine::RectTransform* base = nullptr;
  const Vector2 press{400, 300};
};

TEST_F(WalkTest, DraggingTheJoystickWalksThatWayAtTheEasedSpeed) {
  struct Case {
    Vector2 drag;  // pixels from the press; the knob is 100 pixels wide
    Vector3 direction;
    float share;  // of the walking speed of 6
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {{150, 0}, {1, 0, 0}, 1.0f},    // right walks +X
      {{0, -150}, {0, 0, -1}, 1.0f},  // down walks -Z
      {{120, 120}, {h, 0, h}, 1.0f},
      {{-50, 0}, {-1, 0, 0}, 0.875f},  // half deflection
      {{-30, -40}, {-0.6f, 0, -0.8f}, 0.875f},
      {{0, 25}, {0, 0, 1}, 0.578125f},  // a quarter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
    Restart();
    host.TouchDown(0, press);
    host.Frame();
    ASSERT_TRUE(JoystickMovement::JoystickHeld());
    EXPECT_EQ(base->ScreenRect().Center(), press);  // the base jumped under the finger

    host.TouchMove(0, press + c.drag);
    host.RunFor(0.6f);
    const float expected = SteadySpeed(6.0f * c.share);
    EXPECT_NEAR(Speed(), expected, 2e-3f);
    const Vector3 from = motor->Position();
    host.RunFor(0.5f);
    const Vector3 moved = motor->Position() - from;
    EXPECT_NEAR(moved.Magnitude(), expected * 0.5f, 0.13f);  // 25 steps, give or take one
    EXPECT_NEAR(Vector3::Dot(moved.Normalized(), c.direction), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(motor->GetNode().Forward(), c.direction), 1.0f, 1e-4f);
    EXPECT_EQ(moved.y, 0.0f);
    host.TouchUp(0, press + c.drag);
    host.Quit();
  }
}

TEST_F(WalkTest, APressAloneStandsStillAndALiftStopsButKeepsTheFacing) {
  const Vector3 start = motor->Position();
  host.TouchDown(0, press);
  host.Frames(10);
  EXPECT_EQ(JoystickMovement::HorizontalInput(), 0.0f);  // pressed at the base's pivot
  EXPECT_EQ(motor->Position(), start);

  host.TouchMove(0, press + Vector2(0, -200));
  host.RunFor(1.0f);
  ASSERT_GT(Speed(), 5.0f);
  host.TouchUp(0, press + Vector2(0, -200));
  host.Frame();
  EXPECT_FALSE(JoystickMovement::JoystickHeld());
  EXPECT_EQ(JoystickMovement::VerticalInput(), 0.0f);
  host.RunFor(1.0f);
  EXPECT_LT(Speed(), 1e-3f);
  EXPECT_NEAR(motor->GetNode().Forward().z, -1.0f, 1e-5f);
  EXPECT_LT(motor->Position().z, start.z - 3.0f);

  const Node* camera = Engine::SceneManager::ActiveScene().FindRoot("Main Camera");
  ASSERT_NE(camera, nullptr);
  const Vector3 offset = camera->GetComponent<PlayerCamera>()->offset;
  EXPECT_EQ(camera->Position(), motor->Position() + offset);  // it followed
}

TEST_F(WalkTest, HoldingTheStickIntoTheRockStopsAtIt) {
  host.TouchDown(0, press);
  host.Frame();
  host.TouchMove(0, press + Vector2(0, 300));
  host.RunFor(2.0f);
  EXPECT_NEAR(motor->Position().z,
              WalkTestLayout::Rock.z - WalkTestLayout::RockRadius - motor->capsuleRadius, 1e-4f);
  EXPECT_LT(Speed(), 1e-3f);
  EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
}

}  // namespace

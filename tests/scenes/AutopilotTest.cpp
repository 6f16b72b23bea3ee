// The autopilot walks the character through the real joystick to a target, around a rock.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "input/JoystickMovement.h"
#include "player/PlayerMovement.h"
#include "scenes/Autopilot.h"
#include "scenes/WalkTestScene.h"

namespace {

using Delvon::Scenes::Autopilot;
using Delvon::Scenes::AutopilotView;
using Delvon::Scenes::WalkTestLayout;

// Walks the character of the walk-test scene by letting the pilot work the scene's own joystick,
// one host frame per steering call. Start-up finds the joystick and the movement component and
// lets the character settle. The pilot is a member, so a press it holds at the end of one walk
// carries into the next walk and into the lifting checks after it.
class AutopilotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Delvon::Scenes::RegisterWalkTestScene(0);
    ASSERT_TRUE(host.Start());
    joystick = Engine::FindComponent<JoystickMovement>();
    movement = Engine::FindComponent<Corvane::Players::PlayerMovement>();
    ASSERT_NE(joystick, nullptr);
    ASSERT_NE(movement, nullptr);
    host.Frames(30);  // settle on the ground
  }
  // Steers toward `target` until within `reach` or `seconds` have passed; returns the distance.
  float WalkTo(Engine::Vector3 target, float reach, float seconds) {
    // The time limit is counted in frames at 60 per second: 6 seconds allow at most 360 steering
    // steps.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      Engine::Vector3 p = movement->GetNode().Position();
      Engine::Vector3 flat = target - p;
      flat.y = 0;
      // Tested before steering, so a character already in reach gets no further frame; height is
      // dropped because the target's y need not match the ground.
      if (flat.Magnitude() < reach) break;
      pilot.Steer(AutopilotView{p, target, false}, joystick);
      host.Frame();
    }
    // Measured afresh, because after a timeout the last frame moved the character past the
    // position the loop had read.
    Engine::Vector3 flat = target - movement->GetNode().Position();
    flat.y = 0;
    return flat.Magnitude();
  }
  Engine::HeadlessHost host;
  JoystickMovement* joystick = nullptr;
  Corvane::Players::PlayerMovement* movement = nullptr;
  Autopilot pilot;
};

TEST_F(AutopilotTest, WalksToTargetsInEveryDirection) {
  const Engine::Vector3 targets[] = {{20, 0, 12}, {20, 0, 4}, {4, 0, 4}, {4, 0, 20}};
  for (const Engine::Vector3& target : targets)
    EXPECT_LT(WalkTo(target, 0.5f, 6), 0.5f) << target.x << "," << target.z;
  // WalkTo stops without lifting, so the finger is still down here; a view with no target is what
  // makes the pilot let go.
  EXPECT_TRUE(JoystickMovement::JoystickHeld());
  pilot.Steer(AutopilotView{movement->GetNode().Position(), std::nullopt, false}, joystick);
  host.Frame();
  EXPECT_FALSE(JoystickMovement::JoystickHeld());
  EXPECT_EQ(JoystickMovement::InputMagnitude(), 0.0f);
}

TEST_F(AutopilotTest, GetsAroundTheRockAndLiftsWhileWaiting) {
  const Engine::Vector3 beyondRock = WalkTestLayout::Rock + Engine::Vector3(0, 0, 3);
  EXPECT_LT(WalkTo(beyondRock, 0.6f, 12), 0.6f);

  // A target is still given; the true flag alone has to make the pilot lift.
  pilot.Steer(AutopilotView{movement->GetNode().Position(), Engine::Vector3(4, 0, 4), true}, joystick);
  host.Frame();
  EXPECT_FALSE(pilot.IsPressing());
  EXPECT_FALSE(JoystickMovement::JoystickHeld());
}

}  // namespace

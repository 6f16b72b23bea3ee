// The joystick reading: dead zone, response curve, and the running trail switched once per change.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/visual/ParticleSystem.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovement.h"

namespace {

using Corvane::Players::PlayerInput;
using Corvane::Players::PlayerMovement;
using Engine::ParticleSystem;
using Engine::Vector2;

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
    Engine::Node* node = Engine::Node::Create("Player");
    movement = node->AddComponent<PlayerMovement>();
    input = node->AddComponent<PlayerInput>();
    trail = Engine::Node::Create("Feet", node)->AddComponent<ParticleSystem>();
    input->Character = movement;
    input->runningTrail = trail;
  }
  Engine::HeadlessHost host;
  PlayerMovement* movement = nullptr;
  PlayerInput* input = nullptr;
  ParticleSystem* trail = nullptr;
};

TEST_F(Input, DeadZoneIncludesItsEdgeAndTheTrailSwitchesOncePerChange) {
  const float justAbove = std::nextafter(0.01f, 1.0f);
  // Before some frames the trail is switched from outside: the input switches it only when its
  // own state changes, so a later frame in the same state leaves it as it is.
  enum class Outside { None, Play, Stop };
  struct Frame {
    float v, h;
    Outside before;
    bool moving;
    bool trailPlaying;
  };
  const Frame frames[] = {
      {0.01f, 0.0f, Outside::None, false, false},  // |v| + |h| == deadzone: inside
      {0.0f, -0.01f, Outside::None, false, false},
      {justAbove, 0.0f, Outside::None, true, true},  // anything above leaves it
      {0.7f, -0.2f, Outside::Stop, true, false},     // not started again
      {0.0f, 0.0f, Outside::Play, false, false},     // back in the dead zone: stopped
      {0.004f, -0.005f, Outside::Play, false, true},  // still inside: not stopped again
      {-1.0f, 0.0f, Outside::Stop, true, true},
      {0.0f, 0.01f, Outside::None, false, false},  // exactly the dead zone stops it too
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << "v " << f.v << " h " << f.h);
    if (f.before == Outside::Play) trail->Play();
    if (f.before == Outside::Stop) trail->Stop();
    input->HandleCharacterInput(f.v, f.h);
    EXPECT_EQ(input->ParticlesOn(), f.moving);
    EXPECT_EQ(trail->IsPlaying(), f.trailPlaying);
    EXPECT_EQ(movement->MoveInputVector().SqrMagnitude() > 0.0f, f.moving);
    if (!f.moving) {
      EXPECT_EQ(input->CharacterInputs().MoveAxisForward, 0.0f);
      EXPECT_EQ(input->CharacterInputs().MoveAxisRight, 0.0f);
    }
  }
}

TEST_F(Input, TheTrailLeavesDustWhileTheCharacterIsSteeredAndNoneAfter) {
  input->SetEnabled(false);  // driven by hand, not from the joystick
  for (int i = 0; i < 30; ++i) {
    input->HandleCharacterInput(1.0f, 0.0f);
    host.Frame();
  }
  EXPECT_GT(trail->ParticleCount(), 0u);
  for (int i = 0; i < 120; ++i) {
    input->HandleCharacterInput(0.0f, 0.0f);
    host.Frame();
  }
  EXPECT_EQ(trail->ParticleCount(), 0u);
}

TEST_F(Input, AxesReachTheControllerCurvedAndCameraRotationStaysZero) {
  input->HandleCharacterInput(0.0f, 0.5f);  // half right
  EXPECT_FLOAT_EQ(input->CharacterInputs().MoveAxisRight, 0.875f);
  EXPECT_EQ(input->CharacterInputs().MoveAxisForward, 0.0f);
  EXPECT_EQ(input->CharacterInputs().CameraRotation, Engine::Quaternion());
  EXPECT_NEAR(movement->MoveInputVector().x, 0.875f, 1e-6f);
}

TEST(InputCurve, EasesOutTheLengthAndKeepsTheDirection) {
  struct Case {
    Vector2 in;
    Vector2 out;
  };
  const Case cases[] = {
      {{1, 0}, {1, 0}},
      {{0.5f, 0}, {0.875f, 0}},
      {{0, -0.25f}, {0, -0.578125f}},  // 1 - 0.75^3
      {{0.3f, 0.4f}, {0.525f, 0.7f}},  // length 0.5: 0.875 of it
      {{0.6f, -0.8f}, {0.6f, -0.8f}},  // length 1
      {{3, 0}, {1, 0}},                // clamped per component first
      {{1, 1}, {0.75736f, 0.75736f}},  // clamped length sqrt 2: a factor above 1
      {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    Vector2 v = c.in;
    PlayerInput::ApplyCurve(v);
    EXPECT_NEAR(v.x, c.out.x, 1e-5f) << c.in.x << ", " << c.in.y;
    EXPECT_NEAR(v.y, c.out.y, 1e-5f) << c.in.x << ", " << c.in.y;
  }
}

}  // namespace

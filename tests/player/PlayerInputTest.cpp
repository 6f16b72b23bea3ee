// The joystick reading: dead zone, response curve, and the running trail switched once per change.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovement.h"

namespace {

using Corvane::Players::PlayerInput;
using Corvane::Players::PlayerMovement;
using Corvane::Players::TrailEffect;
using Engine::Vector2;

class CountingTrail : public TrailEffect {
 public:
  int plays = 0;
  int stops = 0;
  void Play() override { ++plays; }
  void Stop() override { ++stops; }
};

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
    Engine::Node* node = Engine::Node::Create("Player");
    movement = node->AddComponent<PlayerMovement>();
    input = node->AddComponent<PlayerInput>();
    input->Character = movement;
    input->runningTrail = &trail;
  }
  CountingTrail trail;
  Engine::HeadlessHost host;
  PlayerMovement* movement = nullptr;
  PlayerInput* input = nullptr;
};

TEST_F(Input, DeadZoneIncludesItsEdgeAndTheTrailSwitchesOncePerChange) {
  const float justAbove = std::nextafter(0.01f, 1.0f);
  struct Frame {
    float v, h;
    bool moving;
    int plays, stops;
  };
  const Frame frames[] = {
      {0.01f, 0.0f, false, 0, 0},  // |v| + |h| == deadzone: inside
      {0.0f, -0.01f, false, 0, 0},    {justAbove, 0.0f, true, 1, 0},  // anything above leaves it
      {0.7f, -0.2f, true, 1, 0},      {0.0f, 0.0f, false, 1, 1},
      {0.004f, -0.005f, false, 1, 1},  // still inside: no second stop
      {-1.0f, 0.0f, true, 2, 1},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << "v " << f.v << " h " << f.h);
    input->HandleCharacterInput(f.v, f.h);
    EXPECT_EQ(input->ParticlesOn(), f.moving);
    EXPECT_EQ(trail.plays, f.plays);
    EXPECT_EQ(trail.stops, f.stops);
    EXPECT_EQ(movement->MoveInputVector().SqrMagnitude() > 0.0f, f.moving);
    if (!f.moving) {
      EXPECT_EQ(input->CharacterInputs().MoveAxisForward, 0.0f);
      EXPECT_EQ(input->CharacterInputs().MoveAxisRight, 0.0f);
    }
  }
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

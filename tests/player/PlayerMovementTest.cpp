// The movement controller on the walk-test island, one physics step per frame: walking speeds,
// the treasure slow-down, frozen walking and turning, facing, teleports, walls, settling.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/GroundCollider.h"
#include "engine/visual/Animator.h"
#include "player/AnimHash.h"
#include "player/Player.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRegistration.h"
#include "scenes/CharacterRig.h"
#include "scenes/WalkTestScene.h"

namespace {

using Corvane::Players::Player;
using Corvane::Players::PlayerInput;
using Corvane::Players::PlayerMovement;
using Delvon::Scenes::WalkTestLayout;
using Engine::Node;
using Engine::Quaternion;
using Engine::Vector3;

// Seconds per frame, passed to the host as its frame time; the formulas below hold only for this
// step.
constexpr float kStep = 0.02f;
// Per step on the ground: v' = (v + (target - v) * blend) * damping.
const float kBlend = 1.0f - std::exp(-15.0f * kStep);
// With these numbers the blend is about 0.259 and the damping about 0.998.
const float kDamping = 1.0f / (1.0f + 0.1f * kStep);
// Where that settles for a target speed: the damping keeps it a little under the target.
float SteadySpeed(float target) {
  // The fixed point of the step above, found by setting v' = v. A target of 6 settles near 5.954
  // and a target of 4 near 3.969.
  return target * kBlend * kDamping / (1.0f - kDamping * (1.0f - kBlend));
}

// Drops the vertical part, so that falling does not count as walking speed.
Vector3 Horizontal(Vector3 v) { return {v.x, 0.0f, v.z}; }

// The walk-test scene with the joystick reader switched off, so each test sets the axes itself.
class Movement : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  // Separate from SetUp so that a test can begin again from rest for each of its cases. The
  // pointers are looked up anew because each start builds a new scene.
  void Restart() {
    Delvon::Scenes::RegisterWalkTestScene(0);
    ASSERT_TRUE(host.Start());
    Node* character = Engine::SceneManager::ActiveScene().FindRoot("Player");
    ASSERT_NE(character, nullptr);
    movement = character->GetComponent<PlayerMovement>();
    motor = character->GetComponent<Engine::CharacterMotor>();
    player = character->GetComponent<Player>();
    input = character->GetComponent<PlayerInput>();
    animator = movement->animator;
    input->SetEnabled(false);
    // Frame 1 starts the components; in frame 2 the motor first stands and the settling ends.
    host.Frames(2);
    // A lifted confinement shows that settling is over; a test that began earlier would measure a
    // character that is still held in place.
    ASSERT_FALSE(motor->HasPlanarConstraint());
  }
  // Takes the vertical axis first. The input stays in force until the next call, so one call is
  // enough for many steps.
  void Stick(float vertical, float horizontal) {
    input->HandleCharacterInput(vertical, horizontal);
  }
  void Steps(int count) { host.Frames(count); }
  Vector3 Position() const { return motor->Position(); }
  float Speed() const { return Horizontal(motor->Velocity()).Magnitude(); }

  Engine::HeadlessHost host{{.frameTime = kStep}};
  PlayerMovement* movement = nullptr;
  Engine::CharacterMotor* motor = nullptr;
  Player* player = nullptr;
  PlayerInput* input = nullptr;
  Engine::Animator* animator = nullptr;
};

TEST_F(Movement, DeflectionSetsDirectionAndEasedSpeed) {
  struct Case {
    float v, h;
    Vector3 direction;
    // The eased share is 1 - (1 - length)^3: a length of 0.5 gives 0.875 and 0.25 gives 0.578125.
    // The length counts, not the single axes, so (0.3, 0.4) is also 0.875.
    float share;  // of the walking speed
  };
  const Case cases[] = {
      {1, 0, {0, 0, 1}, 1.0f},  // stick up walks world +Z
      {0, 1, {1, 0, 0}, 1.0f},  // stick right walks world +X
      {-0.6f, -0.8f, {-0.8f, 0, -0.6f}, 1.0f},
      {0.5f, 0, {0, 0, 1}, 0.875f},
      {0.3f, 0.4f, {0.8f, 0, 0.6f}, 0.875f},
      {0, -0.25f, {-1, 0, 0}, 0.578125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v " << c.v << " h " << c.h);
    Restart();
    Stick(c.v, c.h);
    // Each step leaves about 0.739 of the gap to the steady speed; after 40 steps some 0.00003 of
    // the original 6 remains, inside the tolerance.
    Steps(40);
    const float expected = SteadySpeed(6.0f * c.share);
    EXPECT_NEAR(Speed(), expected, 1e-4f);
    const Vector3 heading = Horizontal(motor->Velocity()).Normalized();
    EXPECT_NEAR(Vector3::Dot(heading, c.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(motor->GetNode().Forward(), c.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(animator->GetFloat(AnimHash::ForwardSpeed), expected, 1e-4f);
    EXPECT_EQ(Position().y, 0.0f);
    host.Quit();
  }
}

TEST_F(Movement, NearTreasureTheSlowerSpeedTakesOverAtTheNextStep) {
  Stick(0, 1);  // east: the open side
  Steps(40);
  const float before = Speed();
  ASSERT_NEAR(before, SteadySpeed(6.0f), 1e-4f);
  PlayerMovement::IsCloseToTreasure = true;
  EXPECT_EQ(PlayerMovement::GetMaxMovementSpeed(), 4.0f);
  Steps(1);
  // Only the target changes, not the speed itself: from about 5.954 the first step leads to
  // roughly 5.44, not straight to 4.
  EXPECT_NEAR(Speed(), (before + (4.0f - before) * kBlend) * kDamping, 1e-4f);
  Steps(40);
  EXPECT_NEAR(Speed(), SteadySpeed(4.0f), 1e-4f);
}

TEST_F(Movement, WithoutCanMoveSpeedFallsLinearlyAt15PerSecond) {
  Stick(0, 1);
  Steps(40);
  const float start = Speed();
  movement->CanMove = false;
  // Each step takes off 15 * 0.02 = 0.3, so about 5.954 is used up in the 20th step. The remaining
  // steps check that the speed stays at zero and does not turn negative.
  for (int step = 1; step <= 24; ++step) {
    Steps(1);
    EXPECT_NEAR(Speed(), std::fmax(0.0f, start - 15.0f * kStep * step), 1e-4f) << "step " << step;
    EXPECT_EQ(motor->Velocity().y, 0.0f);
  }
  EXPECT_EQ(Speed(), 0.0f);
}

TEST_F(Movement, WithoutCanMoveNoGravityPullsEvenInTheAir) {
  movement->CanMove = false;
  movement->TeleportTo({12, 3, 12});
  // Half a second of a pull of 30 would mean a drop of about 3.75, so even a short spell of
  // gravity would show in the exact comparison.
  Steps(25);
  EXPECT_EQ(Position(), Vector3(12, 3, 12));
  EXPECT_FALSE(motor->GroundingStatus().isStableOnGround);
}

TEST_F(Movement, InTheAirGravityComesTwiceWithInputAndOnceWithout) {
  struct Case {
    float v, h;
    float fallSpeed;  // after one airborne step from rest
  };
  // One step adds 30 * 0.02 = 0.6 before damping, about 0.599 after it; with the stick held it is
  // twice that, about 1.198.
  const Case cases[] = {{0, 0, 30.0f * kStep * kDamping}, {0, 1, 2.0f * 30.0f * kStep * kDamping}};
  for (const Case& c : cases) {
    Stick(c.v, c.h);
    movement->TeleportTo({12, 5, 12});
    // Clears the fall speed left by the previous case, since the expected values count from rest.
    motor->SetVelocity({});
    Steps(1);
    EXPECT_FALSE(motor->GroundingStatus().isStableOnGround);
    EXPECT_NEAR(-motor->Velocity().y, c.fallSpeed, 1e-5f) << "h " << c.h;
  }
}

TEST_F(Movement, WithoutCanTurnTheFacingStaysUnderInput) {
  movement->CanTurn = false;
  const Quaternion facing = motor->GetNode().Rotation();
  Stick(0, 1);
  Steps(20);
  // Shows that the character did walk, so the unchanged rotation is not just the result of
  // standing still.
  EXPECT_GT(Position().x, WalkTestLayout::Start.x + 1.0f);
  EXPECT_EQ(motor->GetNode().Rotation(), facing);
}

TEST_F(Movement, ReleasingTheStickKeepsTheFacingAndBlendsToRest) {
  Stick(0, -1);
  Steps(40);
  const Quaternion facing = motor->GetNode().Rotation();
  EXPECT_NEAR(motor->GetNode().Forward().x, -1.0f, 1e-5f);
  const float start = Speed();
  Stick(0, 0);
  Steps(10);
  EXPECT_EQ(motor->GetNode().Rotation(), facing);
  // With a target of zero the step shrinks to v' = v * (1 - blend) * damping, so ten steps
  // multiply by about 0.049: from 5.954 down to roughly 0.29.
  EXPECT_NEAR(Speed(), start * std::pow((1.0f - kBlend) * kDamping, 10.0f), 1e-4f);
}

TEST_F(Movement, TeleportMovesAtOnceThroughWhatLiesBetween) {
  const Vector3 beyondRock = WalkTestLayout::Rock + Vector3(0, 0, 3);
  const Vector3 back = WalkTestLayout::Start;
  player->TeleportTo(beyondRock);
  // The new position is visible without a frame. The step that follows shows that the motor
  // neither pulls the character back nor stops it at the rock in between.
  EXPECT_EQ(player->Position(), beyondRock);  // before any step
  Steps(1);
  EXPECT_EQ(Position(), beyondRock);
  movement->TeleportTo(back);
  EXPECT_EQ(player->Position(), back);
  Steps(1);
  EXPECT_EQ(Position(), back);
}

TEST_F(Movement, WalkingIntoTheShoreOrTheRockStopsAtItsEdge) {
  Stick(0, 1);
  Steps(150);
  // Position is the centre of the capsule, so it stops one capsule radius before the land ends.
  // Three seconds of walking leave time to reach the edge and keep pushing against it.
  EXPECT_NEAR(Position().x, WalkTestLayout::LandMax - motor->capsuleRadius, 1e-4f);
  EXPECT_NEAR(Position().z, WalkTestLayout::Start.z, 1e-5f);

  movement->TeleportTo(WalkTestLayout::Start);
  Stick(1, 0);
  Steps(150);
  // Walking straight at the rock's centre, the capsule stops where the two circles touch, the sum
  // of both radii away, without sliding off sideways.
  EXPECT_NEAR(Position().z,
              WalkTestLayout::Rock.z - WalkTestLayout::RockRadius - motor->capsuleRadius, 1e-4f);
  EXPECT_NEAR(Position().x, WalkTestLayout::Start.x, 1e-5f);
}

TEST_F(Movement, InputsAreReadInTheCameraFrameOnTheGroundPlane) {
  struct Case {
    Quaternion camera;
    float forward, right;
    Vector3 expected;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {Quaternion(), 1, 0, {0, 0, 1}},  // the zero rotation leaves the axes as they are
      {Quaternion(), 0, 1, {1, 0, 0}},
      {Quaternion(), 1, 1, {h, 0, h}},  // capped at length 1
      {Quaternion::Identity(), -0.5f, 0, {0, 0, -0.5f}},
      {Quaternion::Euler(0, 90, 0), 1, 0, {1, 0, 0}},
      {Quaternion::Euler(90, 0, 0), 1, 0, {0, 0, 1}},  // looking straight down: its up axis
  };
  for (const Case& c : cases) {
    PlayerCharacterInputs inputs;
    inputs.CameraRotation = c.camera;
    inputs.MoveAxisForward = c.forward;
    inputs.MoveAxisRight = c.right;
    // Goes straight to the controller and past PlayerInput, so no easing applies: -0.5 stays -0.5
    // here, where the stick would give -0.875.
    movement->SetInputs(inputs);
    const Vector3 m = movement->MoveInputVector();
    EXPECT_NEAR(m.x, c.expected.x, 1e-5f) << c.forward << ", " << c.right;
    EXPECT_NEAR(m.y, c.expected.y, 1e-5f) << c.forward << ", " << c.right;
    EXPECT_NEAR(m.z, c.expected.z, 1e-5f) << c.forward << ", " << c.right;
  }
}

// The speeds and the treasure flag are static and would carry over into the next run or test.
// Starting the host again puts them back, even without a Quit before it.
TEST_F(Movement, SharedSpeedsAreResetAtAppStart) {
  PlayerMovement::SetMovementSpeed(9.0f);
  PlayerMovement::customProximitySpeed = 1.0f;
  PlayerMovement::IsCloseToTreasure = true;
  EXPECT_EQ(PlayerMovement::GetMaxMovementSpeed(), 1.0f);
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(PlayerMovement::maxMovementSpeed, 6.0f);
  EXPECT_EQ(PlayerMovement::customProximitySpeed, 4.0f);
  EXPECT_FALSE(PlayerMovement::IsCloseToTreasure);
}

// Settling: a character dropped onto the island, and one that never finds ground.
class Settling : public ::testing::Test {
 protected:
  // Takes the drop position as an argument, so the tests start the host themselves instead of in
  // SetUp. The builder captures the position by value because it stays registered after this call
  // returns.
  void Start(Vector3 at) {
    Delvon::RegisterPlayer();
    Engine::SceneManager::Register(0, "Drop", [at](Engine::Scene&) {
      auto* island =
          Node::Create("Island")->AddComponent<Engine::GroundCollider>(Engine::WalkableArea::Filled(
              WalkTestLayout::Cells, WalkTestLayout::Cells, WalkTestLayout::CellSize));
      Delvon::Scenes::CharacterRigSettings settings;
      settings.position = at;
      settings.ground = island;
      Delvon::Scenes::BuildCharacterRig(settings);
    });
    ASSERT_TRUE(host.Start());
    motor = Engine::SceneManager::ActiveScene()
                .FindRoot("Player")
                ->GetComponent<Engine::CharacterMotor>();
  }
  // Declared before the host, so it is constructed first and destroyed last and covers the host's
  // whole lifetime.
  Engine::LogCapture log;
  Engine::HeadlessHost host;
  Engine::CharacterMotor* motor = nullptr;
};

TEST_F(Settling, LogsStableGroundOnceTheMotorStands) {
  Start({12, 2, 12});
  host.Frame();  // the task starts: confinement on, not standing yet
  EXPECT_TRUE(motor->HasPlanarConstraint());
  EXPECT_EQ(log.Count("STABLE GROUND FOUND"), 0);
  // The wait is bounded at 120 frames, so a character that does not settle fails the test instead
  // of hanging it.
  ASSERT_TRUE(host.RunUntil([&] { return log.Count("STABLE GROUND FOUND") > 0; }, 120));
  EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
  EXPECT_FALSE(motor->HasPlanarConstraint());
  EXPECT_EQ(motor->Position().y, 0.0f);
  // More standing frames check that the message is not repeated while the ground stays stable.
  host.Frames(60);
  EXPECT_EQ(log.Count("STABLE GROUND FOUND"), 1);
}

// The confinement is lifted only by finding stable ground, not by time passing. It does not stop
// the vertical fall, as the final height shows.
TEST_F(Settling, WithoutGroundTheConfinementStaysOn) {
  Start({-6, 0, 12});  // over the sea
  host.Frames(120);
  EXPECT_EQ(log.Count("STABLE GROUND FOUND"), 0);
  EXPECT_TRUE(motor->HasPlanarConstraint());
  EXPECT_LT(motor->Position().y, -10.0f);
}

}  // namespace

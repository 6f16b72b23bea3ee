// The character motor on a small island: the controller's step, standing and falling, the shore
// and obstacles as walls at any speed, placement with and without bypass, the plane confinement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/WalkableArea.h"

namespace {

using Engine::CharacterMotor;
using Engine::CircleCollider;
using Engine::Collider;
using Engine::GroundCollider;
using Engine::Node;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::WalkableArea;

// Runs the character motor headless on a small grid island and checks where it ends up. Build
// registers a scene with the island, any round obstacles and the character, starts the host and
// leaves raw pointers in the fixture. A test then sets what the scripted controller does, steps
// the host, and reads position, velocity and grounding from the motor and the recorded calls from
// the controller. Build has to come before any use of motor, ground or rocks, which are null or
// empty until the scene exists.
constexpr float kRadius = 0.5f;
constexpr float kGravity = -30.0f;

// Walks at a fixed horizontal velocity under gravity and writes down what the motor calls.
class ScriptedController : public Engine::CharacterMotorController {
 public:
  // In units per second. UpdateVelocity takes only x and z from it, so a y set here has no effect.
  Vector3 walk;
  bool gravity = true;
  // Compared by address; while it is null every collider counts as valid.
  const Collider* excluded = nullptr;
  bool groundUnstable = false;
  std::vector<std::string> calls;
  // The normal points from the wall towards the capsule: walking along +X into a rock records
  // about -1 on x.
  std::vector<std::pair<const Collider*, Vector3>> wallHits;  // collider, normal
  std::vector<const Collider*> overlaps;

  void UpdateRotation(Quaternion& rotation, float) override {
    calls.push_back("rotation");
    // A zero walk gives LookRotation no heading, so a standing character keeps the rotation it
    // has.
    if (walk.x != 0.0f || walk.z != 0.0f) rotation = Quaternion::LookRotation({walk.x, 0, walk.z});
  }
  void UpdateVelocity(Vector3& velocity, float dt) override {
    calls.push_back("velocity");
    // The old y is carried over, so fall speed builds up from step to step, while x and z are set
    // afresh. A wall that took the horizontal part is therefore walked into again in the next
    // step.
    velocity = Vector3(walk.x, velocity.y, walk.z);
    if (gravity) velocity.y += kGravity * dt;
  }
  void BeforeCharacterUpdate(float) override { calls.push_back("before"); }
  void PostGroundingUpdate(float) override { calls.push_back("postGrounding"); }
  void AfterCharacterUpdate(float) override { calls.push_back("after"); }
  bool IsColliderValidForCollisions(const Collider& c) override { return &c != excluded; }
  void OnGroundHit(const Collider&, Vector3, Vector3, Engine::HitStabilityReport&) override {
    calls.push_back("groundHit");
  }
  void OnMovementHit(const Collider& c, Vector3 normal, Vector3,
                     Engine::HitStabilityReport& r) override {
    calls.push_back("movementHit");
    EXPECT_FALSE(r.isStable);
    wallHits.emplace_back(&c, normal);
  }
  void ProcessHitStabilityReport(const Collider&, Vector3, Vector3, Vector3, Quaternion,
                                 Engine::HitStabilityReport& r) override {
    calls.push_back("stability");
    // Can only take stability away; with the flag off the motor's own verdict stands.
    if (groundUnstable) r.isStable = false;
  }
  void OnDiscreteCollisionDetected(const Collider& c) override {
    calls.push_back("discrete");
    overlaps.push_back(&c);
  }
};

// A 10 x 10 island of unit cells centred on (0..9, 0..9), so its land spans -0.5..9.5 on X and
// Z, with a lake cell at (7, 7). One physics step per frame.
class Motor : public ::testing::Test {
 protected:
  void Build(Vector3 start, std::vector<std::pair<Vector3, float>> obstacles = {}) {
    WalkableArea area = WalkableArea::Filled(10, 10);
    area.SetCell(7, 7, 0);
    // Copies of area, start and obstacles travel with the callback, so it does not depend on
    // Build's locals still existing when it runs. The pointers it creates go to the fixture
    // through this.
    Engine::SceneManager::Register(0, "MotorTest", [=, this](Engine::Scene&) {
      ground = Node::Create("Island")->AddComponent<GroundCollider>(area);
      for (const auto& [at, radius] : obstacles) {
        Node* rock = Node::Create("Rock");
        rock->SetPosition(at);
        rocks.push_back(rock->AddComponent<CircleCollider>(radius));
      }
      Node* character = Node::Create("Character");
      character->SetPosition(start);
      motor = character->AddComponent<CharacterMotor>();
      motor->ground = ground;
      motor->capsuleRadius = kRadius;
      motor->SetController(&controller);
    });
    // ASSERT_TRUE needs a function that returns void, which is why Build hands over its results
    // through the fixture.
    ASSERT_TRUE(host.Start());
    host.Frame();  // components start; the motor steps from the next frame on
  }
  Vector3 Position() const { return motor->Position(); }
  // One count is 0.02 s, so Steps(50) is one second.
  void Steps(int count) { host.Frames(count); }

  ScriptedController controller;
  Engine::HeadlessHost host{{.frameTime = 0.02f}};
  GroundCollider* ground = nullptr;
  std::vector<CircleCollider*> rocks;
  CharacterMotor* motor = nullptr;
};

TEST_F(Motor, OneStepCallsTheControllerInOrderAndUsesWhatItLeaves) {
  Build({2, 0, 2});
  controller.walk = {5, 0, 0};
  Steps(1);
  // The list holds this step alone, since the frame inside Build takes no motor step. Grounding is
  // settled before the controller is asked for rotation and velocity, and open land gives neither
  // movementHit nor discrete.
  EXPECT_EQ(controller.calls,
            (std::vector<std::string>{"before", "groundHit", "stability", "postGrounding",
                                      "rotation", "velocity", "after"}));
  EXPECT_NEAR(Position().x, 2.1f, 1e-5f);
  EXPECT_EQ(Position().y, 0.0f);  // gravity pressed into the floor
  // The controller adds -30 * 0.02 = -0.6 to y; the stable floor takes that away and leaves the
  // horizontal part whole.
  EXPECT_EQ(motor->Velocity(), Vector3(5, 0, 0));
  EXPECT_NEAR(motor->GetNode().Forward().x, 1.0f, 1e-5f);
}

// The centre decides, not the capsule's edge. Cell 0 spans -0.5 to 0.5, so x = -0.4 is still land
// although half a unit of radius hangs over the shore. At x = -0.6 the cell is floor(-0.6 + 0.5) =
// -1; cutting off towards zero would give 0 and count the sea as land.
TEST_F(Motor, GroundIsLandUnderTheCentreWithinSnapDistance) {
  struct Case {
    Vector3 at;
    bool stable;
    const char* why;
  };
  const Case cases[] = {
      {{2, 0, 2}, true, "on land"},
      {{2, 0.04f, 2}, true, "just above, snapped"},
      {{2, -0.3f, 2}, true, "sunk a little, lifted"},
      {{2, 0.5f, 2}, false, "in the air"},
      {{7, 0, 7}, false, "over the lake"},
      {{-0.4f, 0, 3}, true, "overhanging the west shore, centre on land"},
      {{-0.6f, 0, 3}, false, "just west of the island (cell -1, not 0)"},
      {{3, 0, -0.6f}, false, "just south of the island"},
      {{9.6f, 0, 3}, false, "just east of the island"},
  };
  Build({2, 0, 2});
  controller.gravity = false;
  for (const Case& c : cases) {
    motor->SetPosition(c.at);
    // UpdateVelocity keeps the old y, so a leftover from the case before would move the capsule
    // here.
    motor->SetVelocity({});
    Steps(1);
    EXPECT_EQ(motor->GroundingStatus().isStableOnGround, c.stable) << c.why;
    if (c.stable) {
      EXPECT_EQ(Position().y, 0.0f) << c.why;
      EXPECT_EQ(motor->GroundingStatus().groundNormal, Vector3::Up()) << c.why;
      EXPECT_EQ(motor->GroundingStatus().groundCollider, ground) << c.why;
    }
  }
}

TEST_F(Motor, FallsOntoLandAndStaysThere) {
  Build({3, 2, 3});
  EXPECT_FALSE(motor->GroundingStatus().isStableOnGround);
  // After k steps the fall is 0.012 * k(k + 1) / 2, which passes 2 at k = 18 (2.052), so 30 steps
  // leave time to settle.
  Steps(30);
  EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
  EXPECT_EQ(Position(), Vector3(3, 0, 3));
  EXPECT_EQ(motor->Velocity(), Vector3(0, 0, 0));
}

TEST_F(Motor, OffTheIslandItKeepsFallingUnderTheControllersVelocity) {
  Build({-3, 0, 3});  // over the sea west of the island
  Steps(50);
  EXPECT_FALSE(motor->GroundingStatus().isStableOnGround);
  // The sea offers no floor at all, unlike ground the controller has declared unstable, where
  // foundAnyGround stays true.
  EXPECT_FALSE(motor->GroundingStatus().foundAnyGround);
  EXPECT_NEAR(motor->Velocity().y, kGravity * 1.0f, 1e-3f);
  // y = sum of v_k * dt for v_k = -30 * 0.02 * k, k = 1..50.
  EXPECT_NEAR(Position().y, kGravity * 0.02f * 0.02f * (50 * 51 / 2), 1e-2f);
}

// The two refusals differ in strength: taking away stability leaves the floor solid, while
// refusing the collider removes the floor itself.
TEST_F(Motor, ControllerCanMakeTheGroundUnstableOrLeaveItOut) {
  Build({3, 0, 3});
  controller.groundUnstable = true;
  Steps(3);
  EXPECT_TRUE(motor->GroundingStatus().foundAnyGround);
  EXPECT_FALSE(motor->GroundingStatus().isStableOnGround);
  EXPECT_EQ(Position().y, 0.0f);  // still a floor
  controller.excluded = ground;
  Steps(3);
  EXPECT_FALSE(motor->GroundingStatus().foundAnyGround);
  EXPECT_LT(Position().y, 0.0f);  // no floor either
}

// Walking into the shore from the middle of the island, at walking and absurd speeds: the
// capsule's surface stops at the shore line and the velocity loses its part into it.
TEST_F(Motor, ShoreStopsTheCapsuleAtItsEdgeAtAnySpeed) {
  struct Case {
    Vector3 walk;
    Vector3 expected;
  };
  // The capsule's surface meets the shore, so its centre stops one radius inside: -0.5 + 0.5 = 0
  // in the west and 9.5 - 0.5 = 9 in the east.
  const float west = -0.5f + kRadius, east = 9.5f - kRadius;
  const Case cases[] = {
      {{6, 0, 0}, {east, 0, 3}},      {{-6, 0, 0}, {west, 0, 3}},   {{0, 0, -6}, {3, 0, west}},
      {{0, 0, 6}, {3, 0, east}},  // x = 3 passes west of the lake cell
      {{-4, 0, -4}, {west, 0, west}}, {{3000, 0, 0}, {east, 0, 3}},  // 60 units per step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "walk " << c.walk.x << ", " << c.walk.z);
    // Clears the hits of the case before, so that wallHits.front() below belongs to this one.
    // Assigning keeps the controller's address.
    controller = ScriptedController{};
    Build({3, 0, 3});
    controller.walk = c.walk;
    // Three seconds: at 6 units a second that is 18 units, far more than the 6 to the east shore.
    Steps(150);
    EXPECT_NEAR(Position().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(Position().z, c.expected.z, 1e-4f);
    EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
    EXPECT_NEAR(motor->Velocity().Magnitude(), 0.0f, 1e-4f);
    ASSERT_FALSE(controller.wallHits.empty());
    // The shore is part of the ground collider, so the island itself is reported as the wall.
    EXPECT_EQ(controller.wallHits.front().first, ground);
    // Ends this run before the next Build starts the host again.
    host.Quit();
  }
}

TEST_F(Motor, LakeCellIsWalledOffFromAllSides) {
  Build({7, 0, 5});
  controller.walk = {0, 0, 6};  // straight at the lake at (7, 7)
  Steps(100);
  // The lake cell's near edge is 7 - 0.5 = 6.5, so the centre stops at 6.
  EXPECT_NEAR(Position().z, 6.5f - kRadius, 1e-4f);
  EXPECT_NEAR(controller.wallHits.front().second.z, -1.0f, 1e-5f);
}

TEST_F(Motor, PutDownOverTheSeaTheShoreKeepsItOff) {
  Build({-3, 0, 3});
  // Nothing holds the capsule up over the sea; with gravity, 100 steps would drop it about 60
  // units.
  controller.gravity = false;
  controller.walk = {6, 0, 0};
  Steps(100);
  // The shore line also blocks from outside: the centre stops at -0.5 - 0.5 = -1, still over the
  // sea.
  EXPECT_NEAR(Position().x, -0.5f - kRadius, 1e-4f);
}

TEST_F(Motor, ObstacleStopsTheCapsuleAtContactAndNeverLetsItIn) {
  const Vector3 rock(5, 0, 3);
  const float rockRadius = 0.75f;
  Build({1, 0, 3}, {{rock, rockRadius}});
  controller.walk = {6, 0, 0};
  Steps(100);
  // At contact the centres are the sum of the radii apart: 5 - 0.75 - 0.5 = 3.75.
  EXPECT_NEAR(Position().x, rock.x - rockRadius - kRadius, 1e-4f);
  EXPECT_NEAR(Position().z, 3.0f, 1e-5f);
  ASSERT_FALSE(controller.wallHits.empty());
  EXPECT_EQ(controller.wallHits.front().first, rocks.front());
  EXPECT_NEAR(controller.wallHits.front().second.x, -1.0f, 1e-5f);
}

TEST_F(Motor, GlancingAnObstacleSlidesRoundIt) {
  const Vector3 rock(5, 0, 3);
  // The centres pass 0.4 apart on z, less than the summed radii of 1, so the capsule does touch
  // the rock, but off centre.
  Build({1, 0, 3.4f}, {{rock, 0.5f}});
  controller.walk = {6, 0, 0};
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    const Vector3 p = Position();
    // Checked after each step, so that an overlap halfway round is caught and not just one at the
    // end.
    ASSERT_GE(std::hypot(p.x - rock.x, p.z - rock.z), 1.0f - 1e-4f) << "step " << i;
  }
  EXPECT_GT(Position().x, rock.x + 1.0f);  // went past it
}

TEST_F(Motor, ThinObstacleDoesNotTunnelAtFullSpeed) {
  Build({1, 0, 3}, {{{4, 0, 3}, 0.05f}});
  controller.walk = {150, 0, 0};  // 3 units per step, far more than the capsule's width
  Steps(10);
  // 4 - 0.05 - 0.5 = 3.45. The later steps keep pressing with 3 units each, so a miss in one of
  // them would show.
  EXPECT_NEAR(Position().x, 4.0f - 0.05f - kRadius, 1e-4f);
}

TEST_F(Motor, ExcludedObstacleIsWalkedThrough) {
  Build({1, 0, 3}, {{{4, 0, 3}, 0.5f}});
  // Set after Build, because rocks is empty before it.
  controller.excluded = rocks.front();
  controller.walk = {6, 0, 0};
  Steps(50);
  EXPECT_GT(Position().x, 6.0f);
  EXPECT_TRUE(controller.wallHits.empty());
}

TEST_F(Motor, BypassingPlacementJumpsWallsAndPlainPlacementIsStoppedByThem) {
  Build({2, 0, 3}, {{{4, 0, 3}, 0.5f}});
  controller.gravity = false;
  motor->SetPosition({6, 0, 3});  // through the rock, at once
  EXPECT_EQ(Position(), Vector3(6, 0, 3));
  // No step has run since the placement, so no ground has been found at the new place yet.
  EXPECT_FALSE(motor->GroundingStatus().isStableOnGround);
  Steps(1);
  EXPECT_EQ(Position(), Vector3(6, 0, 3));

  motor->SetPosition({2, 0, 3}, false);  // back through the rock: moves in the next step
  EXPECT_EQ(Position(), Vector3(6, 0, 3));
  Steps(1);
  // It comes from x = 6, so it stops on the rock's far side: 4 + 0.5 + 0.5 = 5.
  EXPECT_NEAR(Position().x, 4.0f + 0.5f + kRadius, 1e-4f);
}

TEST_F(Motor, PlacedInsideAnObstacleItIsPushedOutAndTold) {
  Build({2, 0, 3}, {{{4, 0, 3}, 0.5f}});
  motor->SetPosition({3.8f, 0, 3});
  Steps(1);
  // The centre was 0.2 west of the rock's, so the shortest way out is west, to 4 - 0.5 - 0.5 = 3.
  EXPECT_NEAR(Position().x, 3.0f, 1e-4f);
  ASSERT_EQ(controller.overlaps.size(), 1u);
  EXPECT_EQ(controller.overlaps.front(), rocks.front());
}

TEST_F(Motor, PlaneConfinementHoldsTheAxisCoordinate) {
  // Starting at y = 1 lets the same run show the fall: 0.012 * k(k + 1) / 2 passes 1 at k = 13,
  // within the 20 steps.
  Build({3, 1, 3});
  motor->SetPlanarConstraint(true);  // default axis: world Z
  controller.walk = {3, 0, 3};
  Steps(20);
  EXPECT_NEAR(Position().x, 3.0f + 3.0f * 0.02f * 20, 1e-4f);
  EXPECT_EQ(Position().z, 3.0f);
  EXPECT_EQ(Position().y, 0.0f);  // falling is not confined
  EXPECT_EQ(motor->Velocity().z, 0.0f);
  motor->SetPlanarConstraint(false);
  Steps(5);
  // The controller still asks for the same walk, so its z part acts again once released: 3 * 0.02
  // * 5 = 0.3.
  EXPECT_NEAR(Position().z, 3.0f + 3.0f * 0.02f * 5, 1e-4f);
}

TEST_F(Motor, TangentDirectionKeepsTheHeadingAlongTheSurface) {
  Build({3, 0, 3});
  const float h = 0.70710678f;
  // With an upward normal the vertical part drops out and the rest is scaled to length one.
  EXPECT_EQ(motor->GetDirectionTangentToSurface({2, -1, 0}, Vector3::Up()), Vector3(1, 0, 0));
  // The normal leans towards +Z by 45 degrees, so heading along +Z runs downhill.
  const Vector3 downSlope = motor->GetDirectionTangentToSurface({0, 0, 1}, Vector3(0, h, h));
  EXPECT_NEAR(downSlope.y, -h, 1e-5f);
  EXPECT_NEAR(downSlope.z, h, 1e-5f);
  // A direction along the normal has no heading left, and the answer is zero rather than a
  // division by zero length.
  EXPECT_EQ(motor->GetDirectionTangentToSurface({0, 5, 0}, Vector3::Up()), Vector3::Zero());
}

TEST_F(Motor, RemovedControllerIsNoLongerCalled) {
  // Being a component, it belongs to the node and can be removed while the motor still points at
  // it, which the fixture's own controller cannot show.
  class Owned : public Engine::Component, public ScriptedController {};
  Build({3, 0, 3});
  auto* owned = motor->GetNode().AddComponent<Owned>();
  motor->SetController(owned);
  Steps(1);
  EXPECT_FALSE(owned->calls.empty());
  owned->Remove();
  Steps(3);  // would touch freed memory if the motor kept calling it
  EXPECT_EQ(motor->Controller(), nullptr);
}

}  // namespace

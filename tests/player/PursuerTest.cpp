// The night pursuer on a small digging level: its route over the spots, the rests, the chase,
// the strike and its light.
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/visual/Light.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/lighting/LightingRegistration.h"
#include "game/state/EnergyLevel.h"
#include "player/Pursuer.h"

namespace {

using Engine::Node;
using Engine::Vector3;
using Mode = Pursuer::MovementMode;

struct PursuerSetup {
  bool night = true;
  Vector3 position{50, 0, 50};
  float patrolSpeed = 1;
  float pursueSpeed = 2;
  float pursueDistance = 5;
  float strikingRange = 1;
  float minIdle = 1;
  float maxIdle = 1;
  float minIntensity = 0.5f;
};

class PursuerTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // A level with `spots` spots (far from the character at the origin, which stays put), its
  // detector switched off so no dig starts on its own.
  void StartNight(int spots, float frameTime = 0.1f) {
    Delvon::RegisterLighting();
    Delvon::Testing::LevelSetup level;
    level.frameTime = frameTime;
    level.maxSpots = spots;
    level.drainer = true;
    if (spots == 0) {  // every point falls inside the exclusion
      level.excludedObject = Vector3{100, 0, 100};
      level.minDistanceToPlayer = 1000;
    }
    StartLevel(level);
    ASSERT_EQ(SpotCount(), spots);
    detector->SetEnabled(false);
  }

  // The pursuer, added to the running level; it starts in the next frame.
  void AddPursuer(const PursuerSetup& s = {}) {
    DayTimeLighting::IsNight = s.night;
    Node* node = Node::Create("Pursuer");
    node->SetPosition(s.position);
    camera = Node::Create("Camera");
    camera->SetPosition({0, 10, -10});
    pursuerModel = Node::Create("Model", node);
    light = node->AddComponent<Engine::PointLight>();
    pursuer = node->AddComponent<Pursuer>();
    pursuer->energyDrainer = drainer;
    pursuer->diggingSpots = spots;
    pursuer->digging = digging;
    pursuer->playerTransform = player;
    pursuer->attachedTransform = node;
    pursuer->modelTransform = pursuerModel;
    pursuer->cameraTransform = camera;
    pursuer->attachedLight = light;
    pursuer->minIntensity = s.minIntensity;
    pursuer->maxIntensity = 3;
    pursuer->patrolSpeed = s.patrolSpeed;
    pursuer->pursueSpeed = s.pursueSpeed;
    pursuer->pursueDistance = s.pursueDistance;
    pursuer->strikingRange = s.strikingRange;
    pursuer->minIdleDuration = s.minIdle;
    pursuer->maxIdleDuration = s.maxIdle;
  }

  Vector3 SpotAt(int index) const { return Spot(index)->Position(); }
  Vector3 Where() const { return pursuer->GetNode().Position(); }

  Pursuer* pursuer = nullptr;
  Engine::PointLight* light = nullptr;
  Node* pursuerModel = nullptr;
  Node* camera = nullptr;
};

TEST_F(PursuerTest, ByDayItsNodeIsOffFromTheFirstFrameAndItBuildsNoRoute) {
  StartNight(3);
  AddPursuer({.night = false});
  Frames(1);
  EXPECT_FALSE(pursuer->GetNode().IsActiveSelf());
  EXPECT_TRUE(pursuer->PatrolPoints().empty());
  digging->SetDiggingState(true, SpotAt(0));
  EXPECT_TRUE(pursuer->PatrolPoints().empty());
  Frames(10);
  EXPECT_EQ(Where(), (Vector3{50, 0, 50}));
}

TEST_F(PursuerTest, ByNightItsRouteIsEveryLiveSpotInListOrderStartingWithTheFirst) {
  StartNight(3);
  MoveSpot(1, {60, 0, 50});
  AddPursuer();
  Frames(1);
  EXPECT_EQ(pursuer->PatrolPoints(), (std::vector<Vector3>{SpotAt(0), SpotAt(1), SpotAt(2)}));
  EXPECT_EQ(pursuer->TargetIndex(), 0);
  EXPECT_EQ(pursuer->TargetPosition(), SpotAt(0));
  EXPECT_EQ(pursuer->Mode(), Mode::Patrol);
  EXPECT_EQ(light->intensity, 0.5f);
  // Straight toward the target at the patrol speed: 0.1 units in a 0.1 s frame.
  const Vector3 before = Where();
  Frames(1);
  EXPECT_NEAR(Vector3::Distance(before, Where()), 0.1f, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(Where(), SpotAt(0)) + 0.1f, Vector3::Distance(before, SpotAt(0)), 1e-4f);
}

TEST_F(PursuerTest, ARouteShrinkingToOnePointGainsTheCharactersPositionThereAndThen) {
  StartNight(2);
  AddPursuer();
  Frames(1);
  const Vector3 a = SpotAt(0), b = SpotAt(1);
  player->SetPosition({5, 0, 5});
  digging->SetDiggingState(false, {7, 7, 7});  // not on the route: nothing changes
  EXPECT_EQ(pursuer->PatrolPoints(), (std::vector<Vector3>{a, b}));
  digging->SetDiggingState(true, a);  // a start...
  EXPECT_EQ(pursuer->PatrolPoints(), (std::vector<Vector3>{b, Vector3{5, 0, 5}}));
  digging->SetDiggingState(false, a);  // ...and its end find nothing left to take
  player->SetPosition({8, 0, 8});
  EXPECT_EQ(pursuer->PatrolPoints(), (std::vector<Vector3>{b, Vector3{5, 0, 5}}));  // a fixed point
  digging->SetDiggingState(true, b);
  EXPECT_EQ(pursuer->PatrolPoints(), (std::vector<Vector3>{Vector3{5, 0, 5}, Vector3{8, 0, 8}}));
}

TEST_F(PursuerTest, ACharacterStandingOnTheLastPointIsNotAddedTwice) {
  StartNight(2);
  AddPursuer();
  Frames(1);
  player->SetPosition(SpotAt(1));
  digging->SetDiggingState(true, SpotAt(0));
  EXPECT_EQ(pursuer->PatrolPoints(), (std::vector<Vector3>{SpotAt(1)}));
}

TEST_F(PursuerTest, DiggingTheTargetMovesTheTargetPastThePointThatSlidIntoItsIndex) {
  StartNight(4);
  AddPursuer({.position = {}, .minIdle = 0.5f, .maxIdle = 0.5f});
  pursuer->GetNode().SetPosition(SpotAt(0));  // on the first target: a rest, then the second
  Frames(1);
  EXPECT_EQ(pursuer->Mode(), Mode::Idle);
  EXPECT_EQ(pursuer->TargetIndex(), 0);
  Frames(6);
  ASSERT_EQ(pursuer->Mode(), Mode::Patrol);
  ASSERT_EQ(pursuer->TargetIndex(), 1);
  const Vector3 a = SpotAt(0), b = SpotAt(1), c = SpotAt(2), d = SpotAt(3);
  digging->SetDiggingState(true, b);  // c slides into index 1; the next target is index 2
  EXPECT_EQ(pursuer->PatrolPoints(), (std::vector<Vector3>{a, c, d}));
  EXPECT_EQ(pursuer->TargetIndex(), 2);
  EXPECT_EQ(pursuer->TargetPosition(), d);
  digging->SetDiggingState(true, a);  // not the target: the target stays
  EXPECT_EQ(pursuer->PatrolPoints(), (std::vector<Vector3>{c, d}));
  EXPECT_EQ(pursuer->TargetPosition(), d);
}

TEST_F(PursuerTest, DiggingTheTargetAtTheSameIndexTakesThePointAfterIt) {
  StartNight(4);
  AddPursuer();
  Frames(1);
  const Vector3 a = SpotAt(0), b = SpotAt(1), c = SpotAt(2);
  ASSERT_EQ(pursuer->TargetPosition(), a);
  digging->SetDiggingState(true, a);  // b slides into index 0; the next target is index 1
  EXPECT_EQ(pursuer->PatrolPoints().front(), b);
  EXPECT_EQ(pursuer->TargetIndex(), 1);
  EXPECT_EQ(pursuer->TargetPosition(), c);
}

TEST_F(PursuerTest, ItStrikesOnlyWhileChasing) {
  StartNight(2);
  MoveSpot(1, {50, 0, 80});
  AddPursuer({.position = {}, .minIdle = 2, .maxIdle = 2});
  pursuer->GetNode().SetPosition(SpotAt(0));
  player->SetPosition(SpotAt(0) + Vector3{0.5f, 0, 0});  // within striking range
  const float energy = EnergyLevel::CurrentEnergy();
  ASSERT_GT(energy, 0);
  Frames(1);
  ASSERT_EQ(pursuer->Mode(), Mode::Idle);
  Frames(15);  // resting: no strike
  EXPECT_EQ(pursuer->Mode(), Mode::Idle);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), energy);
  Frames(10);  // the rest is over: the character is chased and struck
  EXPECT_EQ(pursuer->Mode(), Mode::Pursue);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 0.0f);
}

TEST_F(PursuerTest, ACatchEndsTheLevelOnceAndEnergyBoughtAfterItIsKept) {
  StartNight(2);
  MoveSpot(1, {50, 0, 80});
  AddPursuer({.position = {}, .minIdle = 0, .maxIdle = 0});
  int caught = 0;
  auto counting = drainer->Caught.Subscribe([&] { ++caught; });
  pursuer->GetNode().SetPosition(SpotAt(0) + Vector3{3, 0, 0});
  player->SetPosition(SpotAt(0) + Vector3{3.5f, 0, 0});  // chased at once, within striking range
  ASSERT_TRUE(host->RunUntil([&] { return pursuer->Struck(); }, 20));
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 0.0f);
  EXPECT_TRUE(drainer->IsCaught());
  EXPECT_TRUE(digging->IsLevelFinished()) << "no dig goes on after a catch";
  EXPECT_FALSE(movement->CanMove);

  // Energy bought on the end screen while the pursuer still stands over the character.
  EnergyLevel::UpgradeEnergy();
  const float refilled = EnergyLevel::CurrentEnergy();
  ASSERT_GT(refilled, 0.0f);
  Frames(20);
  EXPECT_EQ(pursuer->Mode(), Mode::Pursue) << "still within reach";
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), refilled) << "a catch drains once";
  EXPECT_FALSE(movement->CanMove) << "the character stays down: the level is over";
  EXPECT_EQ(caught, 1);
}

TEST_F(PursuerTest, APatrollingPursuerDoesNotStrikeEvenWithinItsStrikingRange) {
  StartNight(1);
  MoveSpot(0, {50, 0, 80});
  AddPursuer({.pursueDistance = 2, .strikingRange = 4});
  player->SetPosition({50, 0, 47});  // 3 away: not chased, yet inside the striking range
  const float energy = EnergyLevel::CurrentEnergy();
  Frames(5);
  EXPECT_EQ(pursuer->Mode(), Mode::Patrol);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), energy);
}

TEST_F(PursuerTest, TheChaseLightIsOneAtThePursuitDistanceAndClampedNearTheStrikingRange) {
  StartNight(1);
  AddPursuer();  // pursuit distance 5, striking range 1
  struct Case {
    float distance;
    float intensity;
  };
  const Case cases[] = {
      {5, 1},    // (5 - 1) / (5 - 1)
      {3, 2},    // 4 / 2
      {9, 0.5f},
      {1.5f, 8},  // 4 / 0.5 is past the bound
      {1, 8},     // infinite at the striking range
      {0.5f, 0},  // negative inside it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(pursuer->PursuitIntensity(c.distance), c.intensity);
  }
  pursuer->pursueDistance = pursuer->strikingRange;  // 0 / 0
  EXPECT_EQ(pursuer->PursuitIntensity(1), 0.0f);
}

TEST_F(PursuerTest, WhileChasingTheLightFollowsTheBodysDistance) {
  StartNight(1);
  MoveSpot(0, {50, 0, 80});
  AddPursuer({.pursueSpeed = 0});
  // The body stands a unit behind the node: the node sees the character 4 away and chases, the
  // body measures exactly the pursuit distance.
  Node* body = Node::Create("Body", &pursuer->GetNode());
  body->SetLocalPosition({0, 0, -1});
  pursuer->attachedTransform = body;
  player->SetPosition({50, 0, 54});
  Frames(1);
  EXPECT_EQ(pursuer->Mode(), Mode::Pursue);
  EXPECT_EQ(light->intensity, 1.0f);
  player->SetPosition({50, 0, 100});
  Frames(1);
  EXPECT_EQ(pursuer->Mode(), Mode::Patrol);
  EXPECT_EQ(light->intensity, 0.5f);
}

TEST_F(PursuerTest, ReachingTheTargetWhileChasingStartsARestAlthoughTheCharacterIsNear) {
  StartNight(2);
  AddPursuer({.position = {}});
  const Vector3 target = SpotAt(0);
  pursuer->GetNode().SetPosition(target + Vector3{-2, 0, 0});
  player->SetPosition(target + Vector3{2.5f, 0, 0});  // the chase runs over the target
  Frames(1);
  ASSERT_EQ(pursuer->Mode(), Mode::Pursue);
  int frames = 0;
  while (pursuer->Mode() == Mode::Pursue && frames < 20) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(pursuer->Mode(), Mode::Idle);
  EXPECT_LT(Vector3::Distance(Where(), target), 1.0f);
  EXPECT_LT(Vector3::Distance(Where(), player->Position()), 5.0f);
  // At rest it neither moves, turns nor changes its light.
  const Vector3 at = Where();
  const Engine::Quaternion facing = pursuer->GetNode().Rotation();
  light->intensity = 0.25f;
  Frames(5);
  EXPECT_EQ(Where(), at);
  EXPECT_EQ(pursuer->GetNode().Rotation(), facing);
  EXPECT_EQ(light->intensity, 0.25f);
}

TEST_F(PursuerTest, ARestLastsADrawnTimeThenThePatrolGoesOnToTheNextPoint) {
  StartNight(3);
  AddPursuer({.position = {}, .minIdle = 0.5f, .maxIdle = 1.0f});
  pursuer->GetNode().SetPosition(SpotAt(0));
  Engine::Random::InitState(3);
  const float rest = Engine::Random::Range(0.5f, 1.0f);
  Engine::Random::InitState(3);
  Frames(1);  // the rest starts and draws its length
  ASSERT_EQ(pursuer->Mode(), Mode::Idle);
  int frames = 0;
  while (pursuer->Mode() == Mode::Idle && frames < 30) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(static_cast<float>(frames) * 0.1f, rest, 0.1f + 1e-4f);
  EXPECT_EQ(pursuer->TargetIndex(), 1);
  EXPECT_EQ(pursuer->TargetPosition(), SpotAt(1));
}

TEST_F(PursuerTest, TheBodyTurnsTowardTheGoalAtThePatrolSpeedInRadiansPerSecond) {
  StartNight(1);
  MoveSpot(0, {40, 0, 50});  // to the pursuer's left; it faces +Z
  AddPursuer();
  Frames(1);
  EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), pursuer->GetNode().Forward()),
              0.1f * Engine::Mathf::Rad2Deg, 1e-3f);
  EXPECT_LT(pursuer->GetNode().Forward().x, 0.0f);
  Frames(20);
  EXPECT_NEAR(Vector3::Angle(pursuer->GetNode().Forward(), SpotAt(0) - Where()), 0.0f, 0.05f);
  EXPECT_NEAR(pursuer->GetNode().Up().y, 1.0f, 1e-5f);
}

TEST_F(PursuerTest, WhileStrikingTheModelTurnsTowardTheCamera) {
  StartNight(1);
  MoveSpot(0, {50, 0, 80});
  AddPursuer({.pursueSpeed = 0});
  player->SetPosition({50, 0, 50.5f});
  const Vector3 toCamera = camera->Position() - pursuerModel->Position();
  const float before = Vector3::Angle(pursuerModel->Forward(), toCamera);
  Frames(1);
  // At patrol speed / 5: 0.02 rad in a 0.1 s frame.
  EXPECT_NEAR(before - Vector3::Angle(pursuerModel->Forward(), toCamera), 0.02f * Engine::Mathf::Rad2Deg, 1e-3f);
}

TEST_F(PursuerTest, WithoutSpotsItRestsWhereItStandsAndNeverStrikes) {
  StartNight(0);
  AddPursuer();
  player->SetPosition({50, 0, 50.5f});
  const float energy = EnergyLevel::CurrentEnergy();
  Frames(20);
  EXPECT_TRUE(pursuer->PatrolPoints().empty());
  EXPECT_EQ(pursuer->Mode(), Mode::Idle);
  EXPECT_EQ(Where(), (Vector3{50, 0, 50}));
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), energy);
}

}  // namespace

// The human-like pilot: what it sees of a real level (only what the screen shows), how late it
// acts on it, what it does with what it saw, what it buys, and that a balance player's levels
// depend on its seed alone.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/canvas/Button.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/physics/GroundCollider.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingSpots.h"
#include "game/hints/TreasureGuideManager.h"
#include "game/lighting/DayTimeLighting.h"
#include "player/PlayerMovement.h"
#include "player/Pursuer.h"
#include "scenes/AutoplaySession.h"
#include "scenes/BalanceGoals.h"
#include "scenes/BalanceRun.h"
#include "scenes/GameRegistration.h"
#include "scenes/HumanPilot.h"
#include "scenes/HumanSight.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "ui/screens/TreasureGuiderUI.h"

namespace {

using namespace Delvon::Scenes;
using Delvon::Digging::DiggingSpots;
using Engine::Vector3;

class HumanSightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-sight");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    // This seed and clock make the first level a night, so the pursuer is out.
    Engine::Random::InitState(1);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
    host->Frame();
    ASSERT_GT(DiggingSpots::GetDiggingSpotCount(), 1);
    ASSERT_TRUE(DayTimeLighting::IsNight);
  }
  void TearDown() override {
    host.reset();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }

  const LevelRig& Level() const { return CurrentLevel(); }
  Vector3 Player() const { return Level().movement->GetNode().Position(); }
  Sight Look() const { return LookAtScreen(Level(), 0); }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
};

TEST_F(HumanSightTest, ASpotIsSeenOnlyUnderAHintMarkerOnTheScreen) {
  const Sight start = Look();
  EXPECT_FALSE(start.marker) << "every spot starts beyond the hint distance";
  EXPECT_EQ(start.spotsLeft, DiggingSpots::GetDiggingSpotCount());
  for (const auto& trail : start.trails) EXPECT_FALSE(trail);

  // A spot just outside digging reach: its marker pops up over it, and that is what is seen.
  Delvon::Digging::DiggingSpot* spot = DiggingSpots::GetDiggingSpot(0);
  spot->GetNode().SetPosition(Player() + Vector3(2.6f, 0, 0));
  host->Frames(30);
  const Sight near = Look();
  ASSERT_TRUE(near.marker);
  EXPECT_NEAR(near.marker->x, spot->GetNode().Position().x, 1e-4f);
  EXPECT_NEAR(near.marker->z, spot->GetNode().Position().z, 1e-4f);
  EXPECT_EQ(near.rings, Level().rings->CurrentTier());
  EXPECT_GT(near.rings, 0);

  // The same marker off the screen (the camera turned to the sky) is not seen.
  Engine::Camera* camera = Engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  camera->GetNode().SetPosition(camera->GetNode().Position() + Vector3(0, 500, 0));
  camera->GetNode().SetRotation(Engine::Quaternion::Euler(-90, 0, 0));
  const Sight away = LookAtScreen(Level(), 0);
  EXPECT_FALSE(away.marker);
  EXPECT_FALSE(away.pursuer);
}

TEST_F(HumanSightTest, TrailHeadsAndThePursuerAreSeenWhileOnTheScreen) {
  Level().guides->StartGuiding();
  host->Frames(90);
  const Sight sight = Look();
  const auto& guiders = Level().guides->Guiders();
  ASSERT_EQ(sight.trails.size(), guiders.size());
  int seen = 0, unseen = 0;
  for (size_t i = 0; i < guiders.size(); ++i) {
    const Vector3 at = guiders[i]->GetNode().Position();
    const bool shown = guiders[i]->IsGuiding() && sight.OnScreen(at);
    ASSERT_EQ(sight.trails[i].has_value(), shown) << "trail " << i;
    if (shown) {
      ++seen;
      EXPECT_EQ(*sight.trails[i], at);
    } else if (guiders[i]->IsGuiding()) {
      ++unseen;
    }
  }
  EXPECT_GT(seen, 0);

  Pursuer* pursuer = Level().pursuer.TryGet();
  ASSERT_NE(pursuer, nullptr);
  Engine::Node& body = pursuer->attachedTransform ? *pursuer->attachedTransform : pursuer->GetNode();
  body.SetPosition(Player() + Vector3(400, 0, 400));
  EXPECT_FALSE(Look().pursuer) << "far off the screen";
  body.SetPosition(Player() + Vector3(1.5f, 0, 1.5f));
  ASSERT_TRUE(Look().pursuer);
  EXPECT_EQ(*Look().pursuer, body.Position());
  // Its lantern tells a chase from its round.
  ASSERT_NE(pursuer->attachedLight, nullptr);
  pursuer->attachedLight->intensity = pursuer->minIntensity;
  EXPECT_FALSE(Look().pursuerChasing) << "glowing on its round";
  pursuer->attachedLight->intensity = pursuer->minIntensity * 2 + 0.1f;
  EXPECT_TRUE(Look().pursuerChasing) << "brightening as it closes in";
}

TEST_F(HumanSightTest, InARealLevelItPressesHintWhenLostAndDigs) {
  HumanPilot pilot(21);
  AutoplaySession session;
  session.style = &pilot;
  session.Attach();
  const Engine::Button* hint = Level().hintButton.TryGet();
  ASSERT_NE(hint, nullptr);
  const auto* guide = hint->GetNode().GetComponent<TreasureGuiderUI>();
  ASSERT_NE(guide, nullptr);
  // Every spot in a heap at the land farthest from the character, beyond the rings' reach.
  const Engine::WalkableArea& area = Level().ground->area;
  Vector3 far = Player();
  for (int x = 0; x < area.Width(); ++x)
    for (int y = 0; y < area.Height(); ++y)
      if (area.IsLand(x, y) && Vector3::Distance(area.CellCenter(x, y), Player()) > Vector3::Distance(far, Player()))
        far = area.CellCenter(x, y);
  ASSERT_GT(Vector3::Distance(far, Player()), 12.0f);
  const int spots = DiggingSpots::GetDiggingSpotCount();
  for (int i = 0; i < spots; ++i)
    DiggingSpots::GetDiggingSpot(i)->GetNode().SetPosition(far + (Player() - far).Normalized() * (0.3f * i));
  int pressedAt = -1;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    session.BeforeFrame();
    host->Frame();
    session.AfterFrame();
    if (pressedAt < 0 && guide->IsCoolingDown()) pressedAt = frame;
  }
  EXPECT_GE(pressedAt, 0) << "lost, it asks for the guides";
  EXPECT_LT(pressedAt, 60 * (pilot.Traits().patience + 2)) << "once lost for its patience";
  EXPECT_LT(DiggingSpots::GetDiggingSpotCount(), spots) << "the trails led it to the spots";
}

// A sight of open ground (no land known: nothing is on the screen but what is given).
Sight At(double time, Vector3 player = {}) {
  Sight sight;
  sight.time = time;
  sight.player = player;
  sight.worldToClip = Engine::Matrix4x4::Identity();
  return sight;
}

float Cosine(Vector3 a, Vector3 b) { return Vector3::Dot(a.Normalized(), b.Normalized()); }

TEST(HumanPilot, ActsOnWhatItSawAReactionTimeAgo) {
  HumanPilot pilot(7);
  const double reaction = pilot.Traits().reaction;
  ASSERT_GE(reaction, 0.2);
  ASSERT_LE(reaction, 0.32);
  std::optional<Sight> due;
  double firstDue = -1, dueTime = -1;
  for (int frame = 0; frame <= 60; ++frame) {
    Sight now = At(frame / 60.0);
    now.spotsLeft = frame;  // tells the sights apart
    due = pilot.See(now);
    if (!due) {
      EXPECT_LT(frame / 60.0, reaction + 1e-9) << "nothing is due before the reaction time";
      continue;
    }
    if (firstDue < 0) firstDue = frame / 60.0;
    dueTime = due->time;
    EXPECT_LE(due->time, now.time - reaction + 1e-9);
    EXPECT_GT(due->time, now.time - reaction - 1.0 / 60.0 - 1e-9) << "the newest sight that is due";
    EXPECT_EQ(due->spotsLeft, static_cast<int>(std::lround(due->time * 60)));
  }
  EXPECT_NEAR(firstDue, reaction, 1.0 / 60.0 + 1e-9);
  EXPECT_GT(dueTime, 0.6);
}

TEST(HumanPilot, GoesForAMarkerRunsFromAPursuerAndRestsWhileDigging) {
  HumanPilot pilot(11);
  pilot.LevelStarted();
  const float spread = std::cos(4 * pilot.Traits().aimError * 3.14159265f / 180.0f);

  Sight marker = At(1.0);
  marker.marker = Vector3(3, 0, 4);
  const PilotMove toMarker = pilot.Decide(marker);
  ASSERT_TRUE(toMarker.direction);
  EXPECT_GT(Cosine(*toMarker.direction, {3, 0, 4}), spread);

  // Glowing on its round beside the marker, the pursuer is not fled, but its spot waits.
  Sight patrolling = At(1.05);
  patrolling.marker = Vector3(3, 0, 4);
  patrolling.pursuer = Vector3(4, 0, 3);  // within any nerve, outside close quarters
  const PilotMove waits = pilot.Decide(patrolling);
  ASSERT_TRUE(waits.direction);
  EXPECT_LT(Cosine(*waits.direction, {4, 0, 3}), 0.9f) << "not toward it, nor to the marker beside it";

  Sight chased = At(1.1);
  chased.marker = Vector3(3, 0, 4);
  chased.pursuer = Vector3(2, 0, 2);  // nearer than any nerve, and by the marker
  chased.pursuerChasing = true;       // its lantern brightens
  const PilotMove away = pilot.Decide(chased);
  ASSERT_TRUE(away.direction);
  EXPECT_GT(Cosine(*away.direction, {-2, 0, -2}), spread);

  // Lost from sight, the pursuer is still fled for a moment, and its spot is still avoided.
  Sight after = At(1.5);
  after.marker = Vector3(3, 0, 4);
  const PilotMove still = pilot.Decide(after);
  ASSERT_TRUE(still.direction);
  EXPECT_LT(Cosine(*still.direction, {3, 0, 4}), 0.0f);

  Sight digging = At(2.0);
  digging.digging = true;
  EXPECT_FALSE(pilot.Decide(digging).direction);
}

TEST(HumanPilot, PressesHintOnceLostForItsPatience) {
  HumanPilot pilot(3);
  pilot.LevelStarted();
  const double patience = pilot.Traits().patience;
  int presses = 0;
  double firstPress = -1;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    Sight lost = At(frame / 60.0);
    lost.hintReady = true;
    if (pilot.Decide(lost).pressHint) {
      ++presses;
      if (firstPress < 0) firstPress = frame / 60.0;
    }
  }
  EXPECT_NEAR(firstPress, patience, 1.0 / 60.0 + 1e-9);
  EXPECT_LE(presses, 8 / 1.5 + 1) << "one press at a time";

  // With rings lit it is searching, not lost: it asks only once the search has gone on for its
  // patience and 6 s more.
  HumanPilot searching(3);
  searching.LevelStarted();
  double searchPress = -1;
  for (int frame = 0; frame < 60 * 14 && searchPress < 0; ++frame) {
    Sight warm = At(frame / 60.0);
    warm.hintReady = true;
    warm.rings = 1;
    if (searching.Decide(warm).pressHint) searchPress = frame / 60.0;
  }
  EXPECT_NEAR(searchPress, patience + 6.0, 1.0 / 60.0 + 1e-9);
}

TEST(HumanPilot, BuysWhatTheLastLevelLackedAndOfflineLast) {
  struct Case {
    const char* ending;
    bool caught;
    int coins;
    std::array<int, 3> boughtSoFar;  // this visit
    std::optional<int> pick;
  };
  const std::array<int, 3> costs{320, 150, 150};
  const Case cases[] = {
      {"time_up", false, 650, {0, 0, 0}, 0},        // time ran out: power
      {"time_up", false, 650, {1, 0, 0}, 0},        // as many as it can afford
      {"time_up", false, 300, {0, 0, 0}, 2},        // no power affordable: spare coins for offline
      {"time_up", false, 200, {0, 0, 0}, {}},       // not twice the offline price: keeps them
      {"out_of_energy", false, 160, {0, 0, 0}, 1},  // energy ran out: energy
      {"out_of_energy", true, 160, {0, 0, 0}, {}},  // a catch is not for lack of energy
      {"all_dug", false, 330, {0, 0, 0}, 0},        // one power upgrade a visit
      {"all_dug", false, 330, {1, 0, 0}, 2},
      {"all_dug", false, 290, {1, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    HumanPilot pilot(5);
    pilot.LevelStarted();
    ShopOffer start;
    start.levels = {2, 1, 0};
    start.coins = 1;  // nothing affordable: only starts the visit
    start.costs = {100000, 100000, 100000};
    pilot.NextUpgrade(start);
    ShopOffer offer;
    offer.ending = c.ending;
    offer.caught = c.caught;
    offer.coins = c.coins;
    offer.costs = costs;
    for (size_t i = 0; i < 3; ++i) offer.levels[i] = start.levels[i] + c.boughtSoFar[i];
    EXPECT_EQ(pilot.NextUpgrade(offer), c.pick) << c.ending << " " << c.coins << " coins";
  }
}

std::vector<std::string> PlayOnePlayer(uint32_t seed, BalancePilot pilot, const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  BalancePlayerOptions options;
  options.player = 4;
  options.seed = seed;
  options.levels = 3;
  options.pilot = pilot;
  options.dataFolder = folder;
  std::vector<std::string> lines;
  const std::string failure = PlayBalancePlayer(options, [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(failure, "");
  Engine::WallClock::ResetSource();
  return lines;
}

TEST(BalanceRun, APlayersLevelsDependOnItsSeedAlone) {
  const std::filesystem::path folder = DelvonTesting::MakeTempFolder("delvon-balance-player");
  ASSERT_FALSE(folder.empty());
  std::string error;
  ASSERT_TRUE(LevelAssets::Load(&error)) << error;
  Delvon::RegisterGame();
  for (BalancePilot pilot : {BalancePilot::Human, BalancePilot::Perfect}) {
    const std::vector<std::string> first = PlayOnePlayer(PlayerSeed(1, 4), pilot, folder / "a");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(PlayOnePlayer(PlayerSeed(1, 4), pilot, folder / "b"), first);
    EXPECT_NE(PlayOnePlayer(PlayerSeed(2, 4), pilot, folder / "c"), first);
    for (size_t i = 0; i < first.size(); ++i) {
      const std::optional<BalanceLevel> level = ParseBalanceLevel(first[i], &error);
      ASSERT_TRUE(level) << error << ": " << first[i];
      EXPECT_EQ(level->player, 4);
      EXPECT_EQ(level->level, static_cast<int>(i) + 1);
      EXPECT_GT(level->timeUsed, 0.0f);
      EXPECT_LE(level->timeUsed, LevelAssets::Current().Timer.Duration + 0.1f);
    }
  }
  DelvonTesting::RemoveFolder(folder);
}

}  // namespace

// The lighting and pursuer rigs in a level built like the real one (island, character, digging),
// by day and by night.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "game/digging/DiggingSpots.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/lighting/LightingRegistration.h"
#include "game/lighting/SkyAmbience.h"
#include "game/lighting/TimeSensitiveLight.h"
#include "player/Pursuer.h"
#include "scenes/CharacterRig.h"
#include "scenes/DiggingRig.h"
#include "scenes/GameRegistration.h"
#include "scenes/IslandRig.h"
#include "scenes/LevelAssets.h"
#include "scenes/LightingRig.h"
#include "scenes/PursuerRig.h"

namespace {

using namespace Delvon::Scenes;
using Engine::Vector3;

class NightRigs : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-night");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    Delvon::RegisterLighting();
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    // The builder captures this fixture and writes into its members, so it is registered anew for
    // each test.
    Engine::SceneManager::Register(0, "Level", [this](Engine::Scene&) { Build(); });
  }
  void TearDown() override {
    // The host goes first because it was given the folder as its data folder; the files are
    // removed once that run is over.
    host.reset();
    DelvonTesting::RemoveFolder(folder);
  }

  // A run whose level turns to night or not, by the first draw of the random source.
  void Start(bool night) {
    StartWithDraws([night](float first, float) { return (first > 0.5f) == night; });
  }
  // A run whose level draws nothing for the time of day (first draw at 0.5 or below, second
  // above): it keeps the time of day it inherits, `carriedNight`.
  void StartKeepingTheTimeOfDay(bool carriedNight) {
    inheritNight = carriedNight;
    StartWithDraws([](float first, float second) { return first <= 0.5f && second > 0.5f; });
  }
  // A run whose first two draws of the random source pass `wanted`.
  template <typename Wanted>
  void StartWithDraws(Wanted wanted) {
    uint32_t seed = 1;
    for (;; ++seed) {
      Engine::Random::InitState(seed);
      const float first = Engine::Random::Value();
      if (wanted(first, Engine::Random::Value())) break;
    }
    Engine::Random::InitState(seed);
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  IslandRig island;
  CharacterRig character;
  DiggingRig digging;
  LightingRig lighting;
  PursuerRig pursuer;
  // The time of day the level before left behind (the app's start resets it to day).
  std::optional<bool> inheritNight;
  bool chanceForNight = true;

 private:
  void Build() {
    const LevelAsset& asset = LevelAssets::Current();
    island = BuildIslandRig({.island = asset.Island, .spotMargin = asset.Spots.AreaMargin});
    if (inheritNight) DayTimeLighting::IsNight = *inheritNight;
    CharacterRigSettings characterSettings;
    characterSettings.position = island.start;
    characterSettings.ground = island.ground;
    character = BuildCharacterRig(characterSettings);
    // The first of the level's components to draw from the random source, so the seed above
    // decides the time of day.
    lighting = BuildLightingRig({.sun = island.sun,
                                 .camera = character.camera->GetComponent<Engine::Camera>(),
                                 .chanceForNight = chanceForNight,
                                 .start = island.start});
    digging = BuildDiggingRig({.spots = asset.Spots,
                               .detector = asset.Detector,
                               .energy = asset.Energy,
                               .character = &character,
                               .areaCorner = island.spotAreaCorner,
                               .areaSize = island.spotAreaSize,
                               .excluded = {character.character}});
    pursuer = BuildPursuerRig({.position = island.spotAreaCorner,
                               .drainer = digging.drainer,
                               .spots = digging.spots,
                               .digging = digging.digging,
                               .character = character.character,
                               .camera = character.camera});
  }
};

TEST_F(NightRigs, ByNightTheSunIsOffTheTorchesShineAndThePursuerPatrolsTheSpots) {
  Start(true);
  host->Frames(2);
  ASSERT_TRUE(DayTimeLighting::IsNight);
  EXPECT_EQ(DayTimeLighting::instance.TryGet(), lighting.lighting);
  EXPECT_FALSE(island.sun->IsEnabled());
  // Without this check an island with no torches would pass the loop below with nothing tested.
  ASSERT_FALSE(lighting.torches.empty());
  for (const Torch& torch : lighting.torches) {
    EXPECT_TRUE(torch.light->IsActiveAndEnabled());
    EXPECT_LT(Vector3::Distance(torch.node->Position(), island.start), 3.0f);
  }
  EXPECT_TRUE(pursuer.root->IsActiveInHierarchy());
  // One patrol point is expected for each digging spot; the next check rules out the case where
  // both counts are zero.
  EXPECT_EQ(pursuer.pursuer->PatrolPoints().size(),
            static_cast<size_t>(Delvon::Digging::DiggingSpots::GetDiggingSpotCount()));
  EXPECT_GT(pursuer.pursuer->PatrolPoints().size(), 0u);
  // The character starts at island.start, so the pursuer begins out of pursuing range and the
  // movement checked below is patrol, not a chase.
  EXPECT_GT(Vector3::Distance(pursuer.root->Position(), island.start), pursuer.pursuer->pursueDistance);
  EXPECT_EQ(pursuer.light->intensity, pursuer.pursuer->minIntensity);
  // It sets off toward its first spot.
  const Vector3 before = pursuer.root->Position();
  host->Frames(30);
  // Both distances are taken to the target as it stands after the 30 frames, so the comparison
  // measures the pursuer's own movement and not a change of target.
  EXPECT_LT(Vector3::Distance(pursuer.root->Position(), pursuer.pursuer->TargetPosition()),
            Vector3::Distance(before, pursuer.pursuer->TargetPosition()));
}

TEST_F(NightRigs, ByDayTheTorchesAreDarkAndThePursuerIsGone) {
  Start(false);
  host->Frames(2);
  EXPECT_FALSE(DayTimeLighting::IsNight);
  EXPECT_TRUE(island.sun->IsEnabled());
  for (const Torch& torch : lighting.torches) EXPECT_FALSE(torch.light->IsEnabled());
  EXPECT_FALSE(pursuer.root->IsActiveInHierarchy());
  // By day the pursuer is inactive and has also been given no patrol points, although the level
  // still has its digging rig.
  EXPECT_TRUE(pursuer.pursuer->PatrolPoints().empty());
}

// A level that switches nothing keeps the time of day of the level before, and so do its sun
// and sky: never the sun of the scene's build over a hunting pursuer, nor a dark day.
TEST_F(NightRigs, ALevelThatKeepsTheTimeOfDayLightsItAsTheFlagSays) {
  struct Case {
    const char* name;
    bool carriedNight;
    bool chanceForNight;
  };
  for (const Case& c : {Case{"the draw switches nothing after a night", true, true},
                        Case{"no chance for night after a night", true, false},
                        Case{"the draw switches nothing after a day", false, true}}) {
    SCOPED_TRACE(c.name);
    host.reset();
    chanceForNight = c.chanceForNight;
    StartKeepingTheTimeOfDay(c.carriedNight);
    host->Frames(2);
    ASSERT_EQ(DayTimeLighting::IsNight, c.carriedNight);
    EXPECT_EQ(island.sun->IsEnabled(), !c.carriedNight);
    ASSERT_NE(lighting.sky, nullptr);
    const Engine::Camera* camera = character.camera->GetComponent<Engine::Camera>();
    EXPECT_EQ(camera->backgroundColor, c.carriedNight ? lighting.sky->nightBackground : lighting.sky->dayBackground);
    EXPECT_EQ(camera->ambientLight, c.carriedNight ? lighting.sky->nightAmbient : lighting.sky->dayAmbient);
    for (const Torch& torch : lighting.torches) EXPECT_EQ(torch.light->IsEnabled(), c.carriedNight);
    // The pursuer's rule is the flag's, as before.
    EXPECT_EQ(pursuer.root->IsActiveInHierarchy(), c.carriedNight);
    // A switch later in the level still moves the sun.
    if (c.carriedNight) {
      DayTimeLighting::MakeItDay();
      EXPECT_TRUE(island.sun->IsEnabled());
    } else {
      DayTimeLighting::MakeItNight();
      EXPECT_FALSE(island.sun->IsEnabled());
    }
  }
}

}  // namespace

// The real Level built from the shipped asset, and autopilot levels played on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <string>

#include "TempFolder.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/Assets.h"
#include "engine/io/WallClock.h"
#include "engine/physics/GroundCollider.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/PlayerTreasure.h"
#include "player/PlayerMovement.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"

namespace {

using Delvon::Digging::DiggingSpots;
using Delvon::Scenes::AutoplaySession;
using Delvon::Scenes::LevelResult;

class LevelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-level");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }

  // One app run: fixed seed and clock, `levels` autoplayed levels, then quit.
  std::vector<LevelResult> Run(int levels) {
    Engine::Random::InitState(1);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    std::vector<LevelResult> results;
    Engine::HeadlessHost host({.dataFolder = folder});
    EXPECT_TRUE(host.Start());
    AutoplaySession session;
    for (int i = 0; i < levels; ++i) {
      session.Attach();
      auto result = session.PlayLevel(host, 60 * 200);
      EXPECT_TRUE(result.has_value()) << "level " << i + 1 << " never ended";
      if (!result) break;
      results.push_back(*result);
      Engine::SceneManager::LoadScene(Delvon::Scenes::LevelSceneName);
      host.Frame();
    }
    host.Quit();
    Engine::WallClock::ResetSource();
    return results;
  }

  std::filesystem::path folder;
};

TEST_F(LevelScene, SpotsLieOnTheIslandAwayFromTheCharacter) {
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  const auto* ground = Engine::FindComponent<Engine::GroundCollider>();
  const auto* movement = Engine::FindComponent<Corvane::Players::PlayerMovement>();
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(movement, nullptr);
  const Engine::Vector3 start = movement->GetNode().Position();
  EXPECT_TRUE(ground->area.IsLandAt(start));

  const auto& asset = Delvon::Scenes::LevelAssets::Current();
  const int count = DiggingSpots::GetDiggingSpotCount();
  EXPECT_GT(count, 0);
  EXPECT_LE(count, asset.Spots.MaxSpots);
  for (int i = 0; i < count; ++i) {
    const Engine::Vector3 spot = DiggingSpots::GetDiggingSpot(i)->GetNode().Position();
    EXPECT_TRUE(ground->area.IsLandAt(spot)) << spot.x << "," << spot.z;
    EXPECT_GE(Engine::Vector3::Distance(spot, start), asset.Spots.StartExclusion - 0.4f);
    EXPECT_FLOAT_EQ(DiggingSpots::GetDiggingSpot(i)->Depth, asset.Spots.Depth);
  }
}

TEST_F(LevelScene, AutoplayedLevelsAreRepeatableAndPayIntoTheWallet) {
  const std::vector<LevelResult> first = Run(2);
  ASSERT_EQ(first.size(), 2u);
  for (const LevelResult& r : first) {
    EXPECT_TRUE(r.end == "all_dug" || r.end == "time_up" || r.end == "out_of_energy") << r.end;
    EXPECT_GT(r.spotsDug, 0) << r.ToJson();
  }
  EXPECT_GT(first[0].coins, 0);
  for (const LevelResult& r : first) std::printf("%s\n", r.ToJson().c_str());
  EXPECT_GE(first[1].lifetimeCoins, first[0].lifetimeCoins);

  // The same seed and clock replay the same levels; the records of the first run are read back.
  std::filesystem::remove_all(folder);
  const std::vector<LevelResult> again = Run(2);
  ASSERT_EQ(again.size(), 2u);
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].ToJson(), first[i].ToJson());

  const std::vector<LevelResult> next = Run(1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_GE(next[0].lifetimeCoins, first[1].lifetimeCoins) << "coins carried over from the saved run";
}

TEST_F(LevelScene, SharedSpeedsAndDistancesComeFromTheAssetOnceARun) {
  using Corvane::Players::PlayerMovement;
  using Delvon::Digging::DiggingSpotDetector;
  Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  asset.Movement.Speed = 7;
  asset.Movement.ProximitySpeed = 3;
  asset.Detector.MaxDistance = 6;
  Delvon::Scenes::LevelAssets::Set(asset);
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  host.Frame();
  EXPECT_EQ(PlayerMovement::maxMovementSpeed, 7.0f);
  EXPECT_EQ(PlayerMovement::customProximitySpeed, 3.0f);
  EXPECT_EQ(DiggingSpotDetector::customMaxDistance, 6.0f);

  // Tuned live (the tuning console writes them), they stay through the next level's load.
  PlayerMovement::maxMovementSpeed = 12;
  PlayerMovement::customProximitySpeed = 2;
  DiggingSpotDetector::customMaxDistance = 9;
  Engine::SceneManager::LoadScene(Delvon::Scenes::LevelSceneName);
  host.Frames(2);
  EXPECT_EQ(PlayerMovement::maxMovementSpeed, 12.0f);
  EXPECT_EQ(PlayerMovement::customProximitySpeed, 2.0f);
  EXPECT_EQ(DiggingSpotDetector::customMaxDistance, 9.0f);
}

TEST_F(LevelScene, AnIslandWithNoRoomForASpotIsAFinishedLevelAtOnce) {
  Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  asset.Spots.StartExclusion = 1000;
  Delvon::Scenes::LevelAssets::Set(asset);
  const std::vector<LevelResult> results = Run(1);
  ASSERT_EQ(results.size(), 1u);
  const LevelResult& r = results[0];
  EXPECT_EQ(r.end, "all_dug") << r.ToJson();
  EXPECT_EQ(r.spotsTotal, 0);
  EXPECT_EQ(r.coins, 0);
  EXPECT_EQ(r.islandLevel, 0) << "nothing was dug, so no island is won";
  EXPECT_EQ(r.timeRemaining, asset.Timer.Duration);
  EXPECT_LE(r.frames, 3);
}

TEST(LevelAssetsFile, MalformedAssetNamesTheFileAndField) {
  const auto dir = DelvonTesting::MakeTempFolder("delvon-bad-assets");
  ASSERT_FALSE(dir.empty());
  {
    std::ofstream out(dir / "level.json");
    out << R"({"Timer": {"Duration": "long"}})";
  }
  Engine::Assets::SetFolder(dir);
  std::string error;
  EXPECT_FALSE(Delvon::Scenes::LevelAssets::Load(&error));
  EXPECT_NE(error.find("level.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Spots"), std::string::npos) << error;
  Engine::Assets::SetFolder({});
  DelvonTesting::RemoveFolder(dir);
}

}  // namespace

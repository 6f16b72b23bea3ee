// Islands that differ and grow: the growth curve of the level asset, and the real Level built
// at one island level after another, for one player and for another.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/Json.h"
#include "engine/io/WallClock.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/IslandSeed.h"
#include "game/treasures/TreasureGenerator.h"
#include "generation/IslandGenerator.h"
#include "scenes/GameRegistration.h"
#include "scenes/IslandGrowth.h"
#include "scenes/CharacterRig.h"
#include "scenes/DiggingRig.h"
#include "scenes/IslandRig.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"

namespace {

using namespace Delvon::Scenes;
using Delvon::Digging::DiggingLevelProgress;
using Delvon::GameData::IslandSeed;

TEST(IslandGrowth, AValueAddsItsStepForEachIslandUpToItsCeiling) {
  struct Case {
    double start;
    float perIsland;
    double upTo;
    int islandLevel;
    double grown;
  };
  const Case cases[] = {
      {18, 1, 30, 0, 18},     // island 0 plays the asset's value
      {18, 1, 30, 5, 23},
      {18, 1, 30, 12, 30},    // reaches the ceiling
      {18, 1, 30, 40, 30},    // and stays there
      {18, 1, 12, 5, 18},     // a ceiling below the start keeps the start
      {18, 0, 30, 5, 18},     // no step, no growth
      {18, 1, 30, -3, 18},    // no island level below 0 shrinks it
      {12, 0.7f, 500, 10, 19},  // ten steps of 0.7 are 7, not 6.99...
      {100, 10, 1000000, INT_MAX, 1000000},  // the largest island level neither overflows nor passes the ceiling
      {9, 0.25f, 1000, 3, 9.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.perIsland << " x " << c.islandLevel << " up to " << c.upTo);
    EXPECT_DOUBLE_EQ(Grown(c.start, c.perIsland, c.upTo, c.islandLevel), c.grown);
  }
}

TEST(IslandGrowth, AnIslandLevelGrowsTheIslandItsSpotsAndTreasureAndNothingElse) {
  LevelAsset asset;
  asset.Island = {.Width = 18, .Height = 10, .Seed = 3};
  asset.Spots.MaxSpots = 12;
  asset.Spots.Depth = 9;
  asset.Treasure.TotalValue = 100;
  asset.Growth = {.SizePerIsland = 1,
                  .SizeUpTo = 20,
                  .SpotsPerIsland = 0.5f,
                  .SpotsUpTo = 20,
                  .TreasurePerIsland = 15,
                  .TreasureUpTo = 1000,
                  .DepthPerIsland = 0.5f,
                  .DepthUpTo = 11};
  struct Case {
    int islandLevel;
    int width, height, spots;
    float depth;
    int treasure;
  };
  const Case cases[] = {
      {0, 18, 10, 12, 9, 100},
      {1, 19, 11, 12, 9.5f, 115},  // half a spot is no spot yet
      {3, 20, 13, 13, 10.5f, 145},  // the width stops at its ceiling, the height goes on
      {100, 20, 20, 20, 11, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.islandLevel);
    const LevelAsset grown = IslandLevelAsset(asset, c.islandLevel, 77);
    EXPECT_EQ(grown.Island.Width, c.width);
    EXPECT_EQ(grown.Island.Height, c.height);
    EXPECT_EQ(grown.Spots.MaxSpots, c.spots);
    EXPECT_FLOAT_EQ(grown.Spots.Depth, c.depth);
    EXPECT_EQ(grown.Treasure.TotalValue, c.treasure);
    EXPECT_EQ(static_cast<std::uint32_t>(grown.Island.Seed), IslandSeed::Mix(77, 3, c.islandLevel));
    // Everything else is the asset's own.
    LevelAsset rest = grown;
    rest.Island.Width = asset.Island.Width;
    rest.Island.Height = asset.Island.Height;
    rest.Island.Seed = asset.Island.Seed;
    rest.Spots.MaxSpots = asset.Spots.MaxSpots;
    rest.Spots.Depth = asset.Spots.Depth;
    rest.Treasure.TotalValue = asset.Treasure.TotalValue;
    EXPECT_EQ(Engine::Json::ToJson(rest, false), Engine::Json::ToJson(asset, false));
  }
}

// What the player sees of an island, and what it holds.
struct Island {
  std::uint32_t seed = 0;
  int width = 0, height = 0;
  std::vector<int> cells;
  std::vector<std::string> obstacles;  // "Tree x z", "Rock x z"
  int maxSpots = 0;
  int treasure = 0;

  bool SameShape(const Island& other) const {
    return width == other.width && height == other.height && cells == other.cells && obstacles == other.obstacles;
  }
};

class IslandLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-islands");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
  }
  void TearDown() override {
    host.reset();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }

  void Start() {
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
  }
  void Quit() { host.reset(); }

  // The next island: the level's last spot dug, then on to the next level.
  void NextIsland() {
    DiggingLevelProgress::NextDiggingLevel();
    Engine::SceneManager::LoadScene(LevelSceneName);
    host->Frame();
  }

  void WriteSave(const std::string& key, const nlohmann::json& record) const {
    std::ofstream(folder / (key + ".json")) << record.dump();
  }

  static Island Current() {
    const LevelRig& level = CurrentLevel();
    Island island;
    const Gridwright::IslandGenerator* generator = level.island.TryGet();
    if (!generator) return island;
    island.seed = generator->seed;
    island.width = generator->cells.Width();
    island.height = generator->cells.Height();
    island.cells.assign(generator->cells.Data(), generator->cells.Data() + generator->cells.Size());
    const Engine::Node& node = generator->GetNode();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
      const Engine::Node* child = node.Child(i);
      if (child->Name() == "Tree" || child->Name() == "Rock")
        island.obstacles.push_back(child->Name() + " " + std::to_string(child->Position().x) + " " +
                                   std::to_string(child->Position().z));
    }
    island.maxSpots = level.spots->maxAmountOfSpots;
    island.treasure = level.generator->totalValueForLevel;
    return island;
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
};

TEST_F(IslandLevels, ThreeIslandsInARowDifferGrowAndEachComesBackTheSame) {
  const LevelAsset asset = LevelAssets::Current();
  ASSERT_GT(asset.Growth.SizePerIsland, 0) << "the shipped islands grow";
  Start();
  std::vector<Island> islands = {Current()};
  NextIsland();
  islands.push_back(Current());
  NextIsland();
  islands.push_back(Current());
  const std::uint32_t player = IslandSeed::PlayerSeed();
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    const Island& island = islands[static_cast<size_t>(level)];
    const LevelAsset grown = IslandLevelAsset(asset, level, player);
    // The island's own seed, or a later one of its series where that island held too few spots.
    const auto own = static_cast<std::uint32_t>(grown.Island.Seed);
    bool ofItsSeries = island.seed == own;
    for (int layout = 1; layout < IslandLayouts; ++layout) ofItsSeries |= island.seed == IslandSeed::Mix(own, 0, layout);
    EXPECT_TRUE(ofItsSeries) << island.seed;
    EXPECT_EQ(island.width, grown.Island.Width);
    EXPECT_EQ(island.height, grown.Island.Height);
    EXPECT_EQ(island.maxSpots, grown.Spots.MaxSpots);
    EXPECT_EQ(island.treasure, grown.Treasure.TotalValue);
    EXPECT_FALSE(island.obstacles.empty());
  }
  EXPECT_EQ(islands[0].width, asset.Island.Width);
  EXPECT_GT(islands[2].width, islands[0].width) << "the islands grow";
  for (size_t a = 0; a < islands.size(); ++a)
    for (size_t b = a + 1; b < islands.size(); ++b) {
      EXPECT_NE(islands[a].obstacles, islands[b].obstacles) << a << " and " << b << ": the same trees and rocks";
      EXPECT_NE(islands[a].seed, islands[b].seed);
    }
  // Without growth two islands have one size, so their outlines compare cell by cell.
  LevelAsset flat = asset;
  flat.Growth.SizePerIsland = 0;
  LevelAssets::Set(flat);
  Engine::SceneManager::LoadScene(LevelSceneName);
  host->Frame();
  const Island unGrown = Current();
  NextIsland();
  ASSERT_EQ(Current().width, unGrown.width);
  EXPECT_NE(Current().cells, unGrown.cells) << "two islands of one size share their outline";
  Quit();
  LevelAssets::Set(asset);

  // A restart plays on the same islands: island 1 again is island 1.
  WriteSave(DiggingLevelProgress::SaveKey, {{"Level", 1}});
  Start();
  EXPECT_EQ(IslandSeed::PlayerSeed(), player);
  EXPECT_TRUE(Current().SameShape(islands[1]));
  EXPECT_EQ(Current().seed, islands[1].seed);
  // Played again within the run, too.
  Engine::SceneManager::LoadScene(LevelSceneName);
  host->Frame();
  EXPECT_TRUE(Current().SameShape(islands[1]));
  Quit();

  // Another player's island 1 is another island.
  WriteSave(IslandSeed::SaveKey, {{"PlayerSeed", player ^ 0x5a5a5a5au}});
  Start();
  const Island other = Current();
  EXPECT_NE(other.seed, islands[1].seed);
  EXPECT_NE(other.obstacles, islands[1].obstacles);
  EXPECT_EQ(other.width, islands[1].width);
  EXPECT_NE(other.cells, islands[1].cells);
}

// The island and spots of a level as the Level scene lays them out, with or without asking the
// island to hold its spots.
class IslandRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-island-room");
    ASSERT_FALSE(folder.empty());
    Delvon::RegisterGame();
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    Engine::SceneManager::Register(0, "Level", [this](Engine::Scene&) {
      island = BuildIslandRig({.island = asset.Island,
                               .spotMargin = asset.Spots.AreaMargin,
                               .hold = {.count = holding ? asset.Spots.MaxSpots : 0,
                                        .spacing = asset.Spots.Spacing,
                                        .clearing = asset.Spots.StartExclusion}});
      CharacterRigSettings characterSettings;
      characterSettings.position = island.start;
      characterSettings.ground = island.ground;
      character = BuildCharacterRig(characterSettings);
      std::vector<Engine::Node*> excluded = island.obstacles;
      excluded.push_back(character.character);
      BuildDiggingRig({.spots = asset.Spots,
                       .detector = asset.Detector,
                       .energy = asset.Energy,
                       .character = &character,
                       .areaCorner = island.spotAreaCorner,
                       .areaSize = island.spotAreaSize,
                       .excluded = excluded});
    });
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
  }
  void TearDown() override {
    host.reset();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }

  struct Built {
    std::uint32_t seed;
    int spots;
  };
  Built Build(std::uint32_t seed, bool hold) {
    asset.Island.Seed = static_cast<int>(seed);
    holding = hold;
    Engine::SceneManager::LoadScene("Level");
    host->Frame();
    return {island.generator->seed, Delvon::Digging::DiggingSpots::GetDiggingSpotCount()};
  }

  // The shipped island and spots as they were tuned when islands began to differ.
  LevelAsset asset = [] {
    LevelAsset a;
    a.Island = {.Width = 18, .Height = 18, .Seed = 3, .OnChance = 0.7f, .Radial = true,
                .FlipThreshold = 4, .Passes = 4, .Obstacles = 4};
    a.Spots = {.MaxSpots = 12, .Depth = 9, .Spacing = 3.5f, .StartExclusion = 4, .AreaMargin = 1};
    return a;
  }();
  bool holding = false;
  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  IslandRig island;
  CharacterRig character;
};

TEST_F(IslandRoom, AnIslandTooCutUpForItsSpotsIsLaidOutAgainFromItsSeries) {
  // Sixty players' first islands, as drawn and as kept.
  int fewestDrawn = asset.Spots.MaxSpots + 1, fewestKept = asset.Spots.MaxSpots + 1;
  std::uint32_t worst = 0;
  for (std::uint32_t player = 1; player <= 60; ++player) {
    const std::uint32_t seed = IslandSeed::Mix(player, 3, 0);
    const Built drawn = Build(seed, false);
    EXPECT_EQ(drawn.seed, seed);
    if (drawn.spots < fewestDrawn) {
      fewestDrawn = drawn.spots;
      worst = seed;
    }
    fewestKept = std::min(fewestKept, Build(seed, true).spots);
  }
  std::printf("fewest spots: %d drawn, %d kept\n", fewestDrawn, fewestKept);
  ASSERT_LT(fewestDrawn, asset.Spots.MaxSpots / 2) << "no island among them is short of room: nothing is tested";
  const Built kept = Build(worst, true);
  EXPECT_NE(kept.seed, worst) << "the island short of room was kept";
  EXPECT_GT(kept.spots, fewestDrawn);
  EXPECT_GT(fewestKept, fewestDrawn) << "the islands short of room are all replaced";
  // The same island each time it is built.
  EXPECT_EQ(Build(worst, true).seed, kept.seed);

  // Spots no island can hold: the one of the series holding most, and the level still plays.
  asset.Spots.MaxSpots = 500;
  const Built crowded = Build(worst, true);
  EXPECT_GT(crowded.spots, 0);
}

}  // namespace

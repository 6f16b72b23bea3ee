// The player's island value: drawn once, kept across runs, and the seed of every island.
#include <cstdint>
#include <set>

#include "engine/core/Random.h"
#include "game/state/GameStateFixture.h"
#include "game/state/IslandSeed.h"

namespace {

using Delvon::GameData::IslandSeed;
using IslandSeedTest = Delvon::Testing::GameStateTest;

TEST_F(IslandSeedTest, AFirstStartDrawsAValueThatEveryLaterRunKeeps) {
  Engine::Random::InitState(7);
  StartApp();
  const std::uint32_t drawn = IslandSeed::PlayerSeed();
  EXPECT_EQ(drawn, IslandSeed::FreshPlayerSeed());
  // Read, not drawn: a seeded run's random numbers are those it had without the islands.
  const Engine::RandomState after = Engine::Random::GetState();
  Engine::Random::InitState(7);
  EXPECT_EQ(after, Engine::Random::GetState());

  host->Frames(3);
  EXPECT_FALSE(HasSave(IslandSeed::SaveKey)) << "written with the other records, not at start";
  host->SetFocus(false);
  EXPECT_EQ(ReadSave(IslandSeed::SaveKey), nlohmann::json({{"PlayerSeed", drawn}}));
  QuitApp();

  // Another day and another random state would draw another value; the saved one is kept.
  AdvanceClockHours(30);
  Engine::Random::InitState(8);
  ASSERT_NE(IslandSeed::FreshPlayerSeed(), drawn);
  StartApp();
  EXPECT_EQ(IslandSeed::PlayerSeed(), drawn);
  QuitApp();
  EXPECT_EQ(ReadSave(IslandSeed::SaveKey), nlohmann::json({{"PlayerSeed", drawn}}));
}

TEST_F(IslandSeedTest, PlayersStartedWithTheSameSeedAtOtherTimesOrWithOtherSeedsGetOtherValues) {
  struct Start {
    std::uint32_t randomSeed;
    double hoursLater;
  };
  const Start starts[] = {{1, 0}, {1, 0.001}, {1, 24}, {2, 0}, {3, 0}};
  std::set<std::uint32_t> values;
  for (const Start& start : starts) {
    QuitApp();
    std::filesystem::remove(SaveFile(IslandSeed::SaveKey));
    clock = Engine::WallClock::FromDateTime(2026, 6, 1, 10);
    AdvanceClockHours(start.hoursLater);
    Engine::Random::InitState(start.randomSeed);
    StartApp();
    values.insert(IslandSeed::PlayerSeed());
  }
  EXPECT_EQ(values.size(), std::size(starts));

  // The same seed at the same moment is the same player: seeded runs repeat.
  QuitApp();
  std::filesystem::remove(SaveFile(IslandSeed::SaveKey));
  clock = Engine::WallClock::FromDateTime(2026, 6, 1, 10);
  Engine::Random::InitState(1);
  StartApp();
  EXPECT_EQ(values.count(IslandSeed::PlayerSeed()), 1u);
}

TEST(IslandSeedMix, EveryIslandOfEveryPlayerAndDesignHasASeedOfItsOwn) {
  // Neighbouring levels, players and design seeds, the ends of each range among them.
  const std::uint32_t players[] = {0, 1, 2, 0x80000000u, 0xffffffffu};
  const std::uint32_t designs[] = {0, 3, 4, 0xffffffffu};
  const int levels[] = {0, 1, 2, 3, 10, 11, 1000, 2147483646, 2147483647};
  std::set<std::uint32_t> seeds;
  for (const std::uint32_t player : players)
    for (const std::uint32_t design : designs)
      for (const int level : levels) {
        const std::uint32_t seed = IslandSeed::Mix(player, design, level);
        EXPECT_NE(seed, 0u) << player << " " << design << " " << level;
        EXPECT_EQ(seed, IslandSeed::Mix(player, design, level));
        seeds.insert(seed);
      }
  EXPECT_EQ(seeds.size(), std::size(players) * std::size(designs) * std::size(levels));
}

}  // namespace

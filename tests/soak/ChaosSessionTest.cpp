// The chaos soak in process on the real game: a seed repeats a run, and leaks planted in the
// level (a subscription, a frame task, a tween, a node kept past their scene, coins taken,
// records that cannot be saved) are each caught by the invariant they break.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "devconsole/DevelopmentConsole.h"
#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tween/Tween.h"
#include "engine/io/WallClock.h"
#include "game/state/PlayerTreasure.h"
#include "scenes/ChaosSession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"

namespace {

namespace fs = std::filesystem;
using Delvon::Scenes::ChaosFailure;
using Delvon::Scenes::LevelResult;

enum class Leak { None, Subscription, FrameTask, Tween, PersistentNode, NegativeCoins };

Leak planted = Leak::None;
std::vector<Engine::Subscription> keptSubscriptions;

Engine::FrameTask Forever() {
  while (true) co_await Engine::NextFrame{};
}

// Sits in every level and, when it starts, leaks what the test planted.
class Leaker : public Engine::Component {
 public:
  void OnStart() override {
    switch (planted) {
      case Leak::None: break;
      case Leak::Subscription:
        keptSubscriptions.push_back(Delvon::GameData::PlayerTreasure::coinCountChanged.Subscribe([](int) {}));
        break;
      case Leak::FrameTask:
        // Started on a manager that outlives the level, so the level's removal does not stop it.
        Engine::World::PersistentScene().Root(0)->ComponentAt(0)->StartTask(Forever());
        break;
      case Leak::Tween: {
        // On a manager that outlives the level, and far too long to end within it.
        Engine::Node& manager = *Engine::World::PersistentScene().Root(0);
        Engine::Tweens::ScaleTo(manager, manager.LocalScale(), 1e6f);
        break;
      }
      case Leak::PersistentNode: Engine::Node::Create("Left Behind")->MarkPersistent(); break;
      case Leak::NegativeCoins: Delvon::GameData::PlayerTreasure::AddCoins(-1000); break;
    }
  }
};

// Opens the tuning console as the menu starts, as three fingers held still there would.
class ConsoleOpener : public Engine::Component {
 public:
  void OnStart() override { Corvane::Development::Console::DevelopmentConsole::SetActive(true); }
};

class Chaos : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-chaos");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }

  // The level with the leaker in it.
  static void PlantInLevel(Leak leak) {
    planted = leak;
    Engine::SceneManager::Register(Delvon::Scenes::LevelBuildIndex, Delvon::Scenes::LevelSceneName,
                                   [](Engine::Scene& scene) {
                                     Delvon::Scenes::BuildLevelScene(scene);
                                     Engine::Node::Create("Leaker")->AddComponent<Leaker>();
                                   });
  }

  std::optional<ChaosFailure> Run(const fs::path& data, uint32_t seed, int levels,
                                  std::vector<std::string>* lines = nullptr) {
    Engine::Random::InitState(seed);
    Engine::HeadlessHost host({.dataFolder = data});
    Delvon::Scenes::ChaosSession session(
        host, {.seed = seed,
               .levels = levels,
               .maxFramesPerLevel = 60 * 900,
               .clockStart = *Engine::WallClock::ParseIso("2026-01-01T00:00:00")});
    auto failure = session.Run([&](const LevelResult& result) {
      if (lines) lines->push_back(result.ToJson());
      return true;
    });
    Engine::WallClock::ResetSource();
    return failure;
  }

  fs::path folder;
};

// Two seeds of twenty levels, side by side, each played twice.
class ChaosSeeds : public Chaos, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ChaosSeeds, ASeedRepeatsTheRunAndEveryLevelEndsForAKnownReason) {
  std::vector<std::string> first, second;
  const auto failure = Run(folder / "a", GetParam(), 20, &first);
  ASSERT_FALSE(failure) << "level " << failure->level << ", frame " << failure->frame << ": "
                        << failure->invariant;
  ASSERT_EQ(first.size(), 20u);
  EXPECT_FALSE(Run(folder / "b", GetParam(), 20, &second));
  EXPECT_EQ(first, second);

  int level = 0;
  for (const std::string& line : first) {
    const auto end = line.find("\"end\":\"") + 7;
    const std::string reason = line.substr(end, line.find('"', end) - end);
    EXPECT_TRUE(reason == "all_dug" || reason == "time_up" || reason == "out_of_energy" ||
                reason == "reloaded" || reason == "main_menu" || reason == "restarted")
        << line;
    EXPECT_EQ(line.rfind("{\"level\":" + std::to_string(++level) + ",", 0), 0u) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaosSeeds, ::testing::Values(5u, 6u));

TEST_F(Chaos, EachPlantedLeakIsCaughtByTheInvariantItBreaks) {
  struct Case {
    const char* name;
    Leak leak;
    const char* words;  // part of the failure's text
  };
  const Case cases[] = {
      {"subscription", Leak::Subscription, "PlayerTreasure::coinCountChanged has"},
      {"frame task", Leak::FrameTask, "frame tasks running after a scene unload"},
      {"tween", Leak::Tween, "tweens playing after a scene unload"},
      {"persistent node", Leak::PersistentNode, "nodes alive after a scene unload"},
      {"coins taken", Leak::NegativeCoins, "coins below 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlantInLevel(c.leak);
    const auto failure = Run(folder / c.name, 3, 200);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->invariant.find(c.words), std::string::npos) << failure->invariant;
    EXPECT_GT(failure->frame, 0);
    keptSubscriptions.clear();
  }
  PlantInLevel(Leak::None);
  EXPECT_FALSE(Run(folder / "none", 3, 20)) << "the leaker itself is harmless";
}

// The console takes the input from the canvases while it is shown, so a menu visit with it open
// would never get back to a level; the chaos closes it as a player would.
TEST_F(Chaos, AConsoleOpenedInTheMenuIsClosedAndTheMenuLeadsBackToTheLevel) {
  Engine::SceneManager::Register(Delvon::Scenes::MainMenuBuildIndex, Delvon::Scenes::MainMenuSceneName,
                                 [](Engine::Scene& scene) {
                                   Delvon::Scenes::BuildMainMenuScene(scene);
                                   Engine::Node::Create("Console Opener")->AddComponent<ConsoleOpener>();
                                 });
  int opened = 0, closed = 0;
  const Engine::Subscription shown = Corvane::Development::Console::DevelopmentConsole::VisibilityChanged.Subscribe(
      [&](bool visible) { ++(visible ? opened : closed); });
  std::vector<std::string> lines;
  const auto failure = Run(folder / "data", 5, 4, &lines);  // seed 5 visits the menu after each of its first levels
  ASSERT_FALSE(failure) << "level " << failure->level << ", frame " << failure->frame << ": " << failure->invariant;
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_GE(opened, 1) << "the menu was never visited: the test tests nothing";
  EXPECT_EQ(closed, opened);
}

TEST_F(Chaos, ARecordThatCannotBeSavedShowsAsLifetimeCoinsFallingAtTheNextStart) {
  // A folder that takes no files: every save fails, so a restart after a win loads none.
  const auto failure = Run("/proc/self", 3, 200);
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->invariant.find("lifetime coins fell from"), std::string::npos)
      << failure->invariant;
}

}  // namespace

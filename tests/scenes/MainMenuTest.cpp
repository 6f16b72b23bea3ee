// The main menu as built: the daily-reward calendar without the reward pass, and the calendar's
// video skip offered only by a build whose ads can fill it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "ads/Ads.h"
#include "engine/canvas/Button.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SimulatedAds.h"
#include "sdk/rewards/RewardCalendar.h"
#include "services/dailyrewards/DailyRewardsInterface.h"
#include "services/rewardpass/DailyRewardUIWindow.h"

namespace {

using Delvon::Scenes::CurrentMenu;

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-menu");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
  }
  void TearDown() override {
    host.reset();
    Delvon::Scenes::DropSimulatedAds();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }

  void StartMenu() {
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start(Delvon::Scenes::MainMenuSceneName));
    // A first start: the calendar comes once the privacy gate is accepted.
    host->Frame();
    ASSERT_TRUE(CurrentMenu().consentAccept);
    CurrentMenu().consentAccept->onClick.Invoke();
    ASSERT_TRUE(host->RunUntil([] { return CurrentMenu().calendar && CurrentMenu().calendar->IsInitialized(); }, 30));
    host->Frame();
    window = CurrentMenu().calendar->GetNode().GetComponent<DailyRewardsInterface>();
    ASSERT_NE(window, nullptr);
  }

  // The video button as the player meets it: on screen, and whether it can be pressed.
  bool VideoShown() const { return window->buttonClaimWithAd->GetNode().IsActiveInHierarchy(); }
  bool VideoPressable() const { return VideoShown() && window->buttonClaimWithAd->interactable; }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  DailyRewardsInterface* window = nullptr;
};

TEST_F(MainMenu, HoldsTheCalendarButNoRewardPass) {
  StartMenu();
  const Engine::Scene& menu = Engine::SceneManager::ActiveScene();
  int passes = 0;
  for (size_t i = 0; i < menu.RootCount(); ++i)
    passes += static_cast<int>(menu.Root(i)->GetComponentsInChildren<DailyRewards::UI::DailyRewardUIWindow>(true).size());
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(window->readyToClaim) << "the calendar is there, day 1 due";
}

// Without ads, and with ads that never fill, the player sees no "Tomorrow's now"; with ads that
// fill, it comes once a video has loaded, can be pressed after the free claim, and its video
// claims the next day.
TEST_F(MainMenu, OffersTheVideoSkipOnlyWhenTheBuildCanFillIt) {
  struct Case {
    const char* name;
    std::optional<double> fillRate;  // none: a plain run, without ads
    bool offered;
  };
  for (const Case& c : {Case{"plain", std::nullopt, false}, Case{"ads", 1.0, true}, Case{"ads at no fill", 0.0, false}}) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    if (c.fillRate) Delvon::Scenes::UseSimulatedAds({.fillRate = *c.fillRate, .latencyMs = 300, .seed = 2});
    StartMenu();
    host->RunFor(2.0f);  // the first loads have answered
    EXPECT_EQ(VideoShown(), c.offered);
    EXPECT_FALSE(VideoPressable()) << "before the free claim";
    window->buttonClaim->onClick.Invoke();
    host->RunFor(12.0f);  // and a retry after a failed load
    EXPECT_EQ(VideoShown(), c.offered);
    EXPECT_EQ(VideoPressable(), c.offered);
    if (c.offered) {
      window->buttonClaimWithAd->onClick.Invoke();
      ASSERT_TRUE(host->RunUntil([&] { return window->adRewardGot; }, 60 * 10));
      EXPECT_EQ(CurrentMenu().calendar->LastClaimedDay(), 2);
    }
    host.reset();
    Delvon::Scenes::DropSimulatedAds();
  }
}

}  // namespace

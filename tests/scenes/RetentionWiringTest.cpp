// The retention pieces as the scenes hold them: the level's consent gate, analytics and rate
// pop-up, and the menu's daily-reward calendar, played through their buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/platform/Device.h"
#include "game/digging/CountDownTimer.h"
#include "game/state/PlayerTreasure.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuPilot.h"
#include "sdk/analytics/EventRecorder.h"
#include "services/privacy/PrivacyPolicy.h"
#include "services/rategame/RateGame.h"

namespace {

using Delvon::Scenes::AutoplaySession;
using Delvon::Scenes::CurrentLevel;
using Delvon::Scenes::CurrentMenu;

// Each test gets its own temporary folder, and a test may call Start several times. Runs of one
// test share that folder, so consent, claims and ratings saved by one run meet the next.
class RetentionWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-retention");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    // Short levels: each one ends by its time.
    Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
    // The tests compare GetRemainingTime with this 4.0 to tell a level that has not begun to run,
    // so the two must change together.
    asset.Timer.Duration = 4.0f;
    Delvon::Scenes::LevelAssets::Set(asset);
    Delvon::RegisterGame();
    Engine::Random::InitState(5);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    // Catches the links the game opens instead of handing them to a browser, and answers true as
    // if each had opened. The lambda holds this fixture, so TearDown has to take it out again.
    Engine::Device::SetUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The host goes first, while the clock and the folder its scenes use are still in place.
    host.reset();
    Engine::Device::SetUrlOpener(nullptr);
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }

  void Start(const char* scene) {
    host.reset();
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start(scene));
  }

  // Up needs all three: a live reference, the canvas itself enabled, and its node active along
  // with the nodes above it. An empty reference counts as not up.
  static bool Up(const Engine::Ref<Engine::Canvas>& canvas) {
    return canvas && canvas->IsEnabled() && canvas->GetNode().IsActiveInHierarchy();
  }

  // Plays the loaded level to its end through the autopilot, then loads the next one.
  std::optional<Delvon::Scenes::LevelResult> PlayAndReload(AutoplaySession& session) {
    // Every reload builds a new level, so the session is attached afresh before each one.
    session.Attach();
    auto result = session.PlayLevel(*host, 60 * 60);
    // The next level is loaded even if this one gave no result, and it has run one frame on
    // return. Each call therefore adds one level start to the run.
    Engine::SceneManager::LoadScene(Delvon::Scenes::LevelSceneName);
    host->Frame();
    return result;
  }

  std::vector<std::string> AnalyticsFileLines() const {
    // A file that was never written fails to open and gives no lines, the same as an empty one.
    std::ifstream in(folder / Sdk::Analytics::EventRecorder::FileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& part) {
    int count = 0;
    // Counts lines, not occurrences: a line holding the part twice adds one.
    for (const std::string& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  std::vector<std::string> opened;
};

TEST_F(RetentionWiring, AFirstStartWaitsForConsentThenTheServicesStartAndTheLevelIsLogged) {
  Start(Delvon::Scenes::LevelSceneName);
  // Long enough to show a running timer: the second run below expects it under 4 after only ten
  // frames.
  host->Frames(30);
  ASSERT_TRUE(Up(CurrentLevel().consentCanvas)) << "the gate greets a first start";
  EXPECT_FLOAT_EQ(CurrentLevel().timer->GetRemainingTime(), 4.0f) << "game time stands still behind the gate";
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(AnalyticsFileLines().empty()) << "no service starts without consent";

  AutoplaySession session;  // accepts the gate through its button, then plays
  const auto result = PlayAndReload(session);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->end, "time_up");
  EXPECT_TRUE(Delvon::Services::PrivacyPolicy::PrivacyPolicyAccepted());
  // Read after the second level has loaded, so a count of one also shows that the reload did not
  // initialize the service again.
  const std::vector<std::string> lines = AnalyticsFileLines();
  EXPECT_EQ(Count(lines, R"("service":"social","name":"initialize")"), 1);
  EXPECT_EQ(Count(lines, R"("service":"gameplay","name":"initialize")"), 1);
  // The comma closes the number, so level 10 would not match.
  EXPECT_EQ(Count(lines, R"("name":"level_finished","parameters":{"level":1,)"), 1);
  EXPECT_EQ(Count(lines, R"("name":"Treasures_Dug_Up:Level_1")"), 1);

  // The next run remembers the consent: no gate, time runs from the first frame.
  Start(Delvon::Scenes::LevelSceneName);
  host->Frames(10);
  EXPECT_FALSE(Up(CurrentLevel().consentCanvas));
  EXPECT_LT(CurrentLevel().timer->GetRemainingTime(), 4.0f);
}

TEST_F(RetentionWiring, TheRatePopUpStopsTheThirdLevelUntilRatedAndARatingOfFiveOpensTheStorePage) {
  Start(Delvon::Scenes::LevelSceneName);
  AutoplaySession session;
  // Start is the first level start. Playing level 1 loads the second and playing level 2 loads the
  // third, so the loop ends with the third level up and not yet played.
  for (int level = 1; level <= 2; ++level) {
    ASSERT_TRUE(PlayAndReload(session)) << "level " << level;
    EXPECT_TRUE(opened.empty());
  }
  // The third level start of the run asks, and holds the level still while it does.
  host->Frames(3);
  ASSERT_TRUE(Up(CurrentLevel().rateCanvas));
  EXPECT_FLOAT_EQ(CurrentLevel().timer->GetRemainingTime(), 4.0f);
  EXPECT_FALSE(Up(CurrentLevel().consentCanvas));

  const auto third = PlayAndReload(session);  // five stars, then Rate
  ASSERT_TRUE(third);
  EXPECT_EQ(third->end, "time_up") << "time ran again after the pop-up closed";
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.delvon.game");
  EXPECT_TRUE(Corvane::RateGame::RateGame::HasGameBeenRated());

  // Rated: the sixth level start does not ask.
  for (int level = 4; level <= 6; ++level) ASSERT_TRUE(PlayAndReload(session)) << "level " << level;
  host->Frames(3);
  EXPECT_FALSE(Up(CurrentLevel().rateCanvas));
  // The loop played level 6 and left the seventh loaded. The session answers a pop-up while it
  // plays, so for the sixth start it is the link count, still one from level 3, that speaks.
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RetentionWiring, ClosingThePopUpWithoutARatingOpensNothingAndItAsksAgainThreeLevelsOn) {
  Start(Delvon::Scenes::LevelSceneName);
  AutoplaySession session;
  // With no stars the session closes the pop-up instead of rating.
  session.rateStars = 0;
  int asked = 0;
  for (int level = 1; level <= 6; ++level) {
    // The pop-up is looked for before PlayAndReload, because the session answers it there and it
    // would be gone afterwards.
    host->Frames(3);
    asked += Up(CurrentLevel().rateCanvas) ? 1 : 0;
    ASSERT_TRUE(PlayAndReload(session)) << "level " << level;
  }
  EXPECT_EQ(asked, 2) << "at the third and the sixth level start";
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Corvane::RateGame::RateGame::HasGameBeenRated());
}

TEST_F(RetentionWiring, AFirstStartInTheMenuAsksForConsentBeforeTheCalendarOffersItsPrize) {
  Start(Delvon::Scenes::MainMenuSceneName);
  const int coins = Delvon::GameData::PlayerTreasure::GetCoinCount();
  host->Frames(60);
  ASSERT_TRUE(Up(CurrentMenu().consentCanvas)) << "the gate greets a first start in the menu";
  EXPECT_FALSE(Up(CurrentMenu().calendarCanvas)) << "no prize is offered before consent";
  EXPECT_EQ(Delvon::GameData::PlayerTreasure::GetCoinCount(), coins);

  // The pilot accepts the gate, then claims the prize the calendar offers, then plays.
  Delvon::Scenes::MenuPilot pilot;
  bool calendarSeen = false, bothUp = false;
  bool played = false;
  // Driven frame by frame rather than through Play, so that both canvases can be looked at after
  // each frame. If the pilot never gets through, the loop stops after 600 frames and the assertion
  // below fails.
  for (int frame = 0; frame < 60 * 10 && !played; ++frame) {
    pilot.BeforeFrame();
    host->Frame();
    const bool gate = Up(CurrentMenu().consentCanvas), calendar = Up(CurrentMenu().calendarCanvas);
    // Latched, so a single frame with both screens up is enough to fail the test.
    bothUp = bothUp || (gate && calendar);
    calendarSeen = calendarSeen || calendar;
    played = pilot.AfterFrame();
  }
  ASSERT_TRUE(played);
  EXPECT_TRUE(Delvon::Services::PrivacyPolicy::PrivacyPolicyAccepted());
  EXPECT_TRUE(calendarSeen);
  EXPECT_FALSE(bothUp) << "the calendar showed while the gate was still up";
  EXPECT_EQ(pilot.Claimed(), 50);
  host->Frames(2);
  EXPECT_FALSE(Up(CurrentLevel().consentCanvas)) << "the level does not ask again";
}

TEST_F(RetentionWiring, TheMenuPaysTheDueDailyPrizeThroughItsButtonsOncePerDay) {
  Start(Delvon::Scenes::MainMenuSceneName);
  const int coins = Delvon::GameData::PlayerTreasure::GetCoinCount();
  Delvon::Scenes::MenuPilot first;
  // The folder is new, so this pilot also has to accept the consent gate before it can claim.
  ASSERT_TRUE(first.Play(*host, 60 * 10));
  EXPECT_EQ(first.Claimed(), 50) << "day 1 of the calendar's asset";
  EXPECT_EQ(Delvon::GameData::PlayerTreasure::GetCoinCount(), coins + 50);
  EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Delvon::Scenes::LevelSceneName);

  // Later the same day nothing is due: the calendar stays closed and Play goes straight on.
  Start(Delvon::Scenes::MainMenuSceneName);
  // A new pilot for each run, so Claimed tells of that run alone. The clock is not set again here,
  // which keeps the date at June 1.
  Delvon::Scenes::MenuPilot again;
  ASSERT_TRUE(again.Play(*host, 60 * 10));
  EXPECT_EQ(again.Claimed(), 0);

  // The next day pays day 2.
  host.reset();
  // Set while no host is running. From 10:00 to 09:00 is only 23 hours, so day 2 being paid shows
  // that the calendar goes by the date and not by a full 24 hours since the last claim.
  Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-02T09:00:00"));
  Start(Delvon::Scenes::MainMenuSceneName);
  host->Frames(3);
  Delvon::Scenes::MenuPilot nextDay;
  ASSERT_TRUE(nextDay.Play(*host, 60 * 10));
  EXPECT_EQ(nextDay.Claimed(), 75);
}

}  // namespace

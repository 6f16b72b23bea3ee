// The level analytics on a real digging level: one report per level whose last spot is dug or
// whose time runs out, none for a level that ends by lack of energy, and the level number of the
// run in every name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/state/EnergyLevel.h"
#include "sdk/analytics/AppPlatform.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/GameplayAnalytics.h"
#include "services/analytics/AnalyticsRegistration.h"
#include "services/analytics/LevelAnalytics.h"

namespace {

using Delvon::Services::LevelAnalytics;
using namespace Sdk::Analytics;

class LevelAnalyticsTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  void SetUp() override {
    DiggingLevelTest::SetUp();
    Delvon::Services::RegisterPrivacyAndAnalytics();
  }

  // The level with its analytics and the services started (as after consent).
  void StartLevelWithAnalytics(const Delvon::Testing::LevelSetup& levelSetup, bool startServices = true) {
    StartLevel(levelSetup);
    AddAnalytics();
    if (startServices) {
      GameplayAnalytics::Initialize();
      AppPlatform::CheckAndFixDependenciesAsync(nullptr);
    }
    Frames(1);  // the analytics start, the check answers
  }

  // Loads the level again in the same run and gives it its analytics.
  void NextLevel() {
    Engine::SceneManager::LoadScene(0);
    Frames(1);
    AddAnalytics();
    Frames(1);
  }

  void AddAnalytics() {
    analytics = Engine::Node::Create("Level Analytics")->AddComponent<LevelAnalytics>();
    analytics->diggingSpots = spots;
    analytics->countDownTimer = timer;
  }

  // The reports as "name value..." lines, oldest first.
  static std::vector<std::string> Reports() {
    std::vector<std::string> lines;
    for (const RecordedEvent& event : EventRecorder::Events()) {
      if (event.name == "initialize" || event.name == "check_dependencies") continue;
      std::string line = event.name;
      for (const Parameter& parameter : event.parameters) {
        line += " " + parameter.name + "=";
        if (const auto* integer = std::get_if<std::int64_t>(&parameter.value)) {
          line += std::to_string(*integer) + "i";
        } else if (const auto* real = std::get_if<double>(&parameter.value)) {
          line += Engine::Format("{0}", *real);
        }
      }
      lines.push_back(line);
    }
    return lines;
  }

  static int LevelReports() {
    const auto events = EventRecorder::Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const RecordedEvent& e) { return e.name == "level_finished"; }));
  }

  int TimeOuts() const { return timeOuts; }
  void CountTimeOuts() {
    subscriptions.push_back(timer->NoTimeLeft.Subscribe([this] { ++timeOuts; }));
  }

  LevelAnalytics* analytics = nullptr;
  int timeOuts = 0;
};

Delvon::Testing::LevelSetup OneSpotWithTimer(float duration = 14.75f) {
  Delvon::Testing::LevelSetup s;
  s.timer = true;
  s.depth = 2;  // eight dig steps; the spot leaves the list in frame 9 of digging
  s.duration = duration;
  return s;
}

TEST_F(LevelAnalyticsTest, TheLastSpotDugReportsTheLevelOnce) {
  StartLevelWithAnalytics(OneSpotWithTimer());
  MoveSpot(0, {1, 0, 0});
  ASSERT_TRUE(host->RunUntil([] { return SpotCount() == 0; }, 20));
  const float left = timer->GetRemainingTime();
  EXPECT_GT(left, 0.0f);
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "level_finished level=1i treasures_dug_up=1i treasures_remaining=0i time_remaining=" +
                               Engine::Format("{0}", static_cast<double>(left)),
                           "Treasures_Dug_Up:Level_1 value=1",
                           "treasures_remaining:Level_1 value=0",
                           "time_remaining:Level_1 value=" + Engine::Format("{0}", static_cast<double>(left)),
                       }));
  Frames(100);  // well past the level's length: the frozen timer never times out
  // A time-out falling in the same frame as the last spot is not a second report.
  timer->NoTimeLeft.Invoke();
  EXPECT_EQ(LevelReports(), 1);
}

TEST_F(LevelAnalyticsTest, ATimeOutReportsTheCountOfTheLastSpotDug) {
  struct Case {
    int spots;
    bool digOne;
    const char* report;
  };
  for (const Case& c : {Case{1, false, "level_finished level=1i treasures_dug_up=0i treasures_remaining=0i time_remaining=0"},
                        Case{2, true, "level_finished level=1i treasures_dug_up=1i treasures_remaining=1i time_remaining=0"}}) {
    SCOPED_TRACE(c.report);
    Delvon::Testing::LevelSetup s = OneSpotWithTimer(5);
    s.maxSpots = c.spots;
    StartLevelWithAnalytics(s);
    ASSERT_EQ(SpotCount(), c.spots);
    if (c.digOne) MoveSpot(0, {1, 0, 0});
    CountTimeOuts();
    Frames(40);
    timeOuts = 0;
    ASSERT_EQ(SpotCount(), c.spots - (c.digOne ? 1 : 0));
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], c.report);
    EXPECT_EQ(reports[3], "time_remaining:Level_1 value=0");
  }
}

TEST_F(LevelAnalyticsTest, ALevelEndedByLackOfEnergyIsNotReported) {
  struct Case {
    const char* how;
    float constantDrain;
    bool caught;
  };
  for (const Case& c : {Case{"drained", 1.0f, false}, Case{"caught by the pursuer", 0.0f, true}}) {
    SCOPED_TRACE(c.how);
    Delvon::Testing::LevelSetup s = OneSpotWithTimer(4);
    s.drainer = true;
    s.constantDrain = c.constantDrain;
    StartLevelWithAnalytics(s);
    CountTimeOuts();
    if (c.caught) drainer->DrainAllEnergy();
    Frames(40);  // the timer keeps running behind the end screen and times out
    EXPECT_EQ(EnergyLevel::CurrentEnergy(), 0.0f);
    EXPECT_EQ(TimeOuts(), 1);
    EXPECT_EQ(LevelReports(), 0);
    timeOuts = 0;
  }
}

TEST_F(LevelAnalyticsTest, ALevelThatGoesOnAfterTheEnergyCameBackIsReported) {
  Delvon::Testing::LevelSetup s = OneSpotWithTimer(4);
  s.drainer = true;
  StartLevelWithAnalytics(s);
  drainer->DrainAllEnergy();
  Frames(2);
  EnergyLevel::UpgradeEnergy();  // bought on the end screen: the character gets up again
  Frames(40);
  EXPECT_EQ(LevelReports(), 1);
}

TEST_F(LevelAnalyticsTest, TheThirdLevelOfARunCarriesThree) {
  StartLevelWithAnalytics(OneSpotWithTimer());
  NextLevel();
  NextLevel();
  EXPECT_EQ(LevelAnalytics::Level(), 3);
  MoveSpot(0, {1, 0, 0});
  ASSERT_TRUE(host->RunUntil([] { return SpotCount() == 0; }, 20));
  const std::vector<std::string> reports = Reports();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].rfind("level_finished level=3i ", 0), 0u) << reports[0];
  EXPECT_EQ(reports[1], "Treasures_Dug_Up:Level_3 value=1");
  EXPECT_EQ(reports[2], "treasures_remaining:Level_3 value=0");
  EXPECT_EQ(reports[3].rfind("time_remaining:Level_3 value=", 0), 0u) << reports[3];

  // A new run counts from 1 again.
  StartLevelWithAnalytics(OneSpotWithTimer());
  EXPECT_EQ(LevelAnalytics::Level(), 1);
}

TEST_F(LevelAnalyticsTest, ReportsSentBeforeTheServicesStartedAreDroppedByThem) {
  StartLevelWithAnalytics(OneSpotWithTimer(), /*startServices=*/false);
  MoveSpot(0, {1, 0, 0});
  ASSERT_TRUE(host->RunUntil([] { return SpotCount() == 0; }, 20));
  EXPECT_TRUE(analytics->HasLogged());
  EXPECT_EQ(PlatformAnalytics::DroppedEvents(), 1);
  EXPECT_EQ(GameplayAnalytics::DroppedEvents(), 3);
  EXPECT_TRUE(EventRecorder::Events().empty());
  EXPECT_FALSE(std::filesystem::exists(folder / EventRecorder::FileName));
}

}  // namespace

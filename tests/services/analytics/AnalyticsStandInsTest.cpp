// The analytics stand-ins: what an uninitialised service drops, the JSON lines written for what
// an initialised one accepts, and the dependency check's continuation on the worker thread.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/core/Executor.h"
#include "engine/core/MainThread.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WallClock.h"
#include "sdk/analytics/AnalyticsServices.h"
#include "sdk/analytics/AppPlatform.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/GameplayAnalytics.h"
#include "sdk/analytics/SocialSdk.h"

namespace {

using namespace Sdk::Analytics;

// Runs the analytics services against one shared event record and checks it in memory and as a
// file in a temporary folder. Services and record keep static state, so the fixture resets it
// before and after a test, and some tests reset it midway to stand for a new app run. Work a
// service puts off happens when a test calls Step(), or on a worker thread once a ThreadExecutor
// is installed. The wall clock is fixed, so written times can be compared exactly.
class AnalyticsStandInsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-analytics");
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_FALSE(folder.empty());
    Engine::DataFolder::Set(folder);
    // This fixed moment is the "2026-06-01T10:30:05" expected in the first written line.
    Engine::WallClock::SetSource([] { return Engine::WallClock::FromDateTime(2026, 6, 1, 10, 30, 5); });
    Engine::Executors::Install(nullptr);
    Engine::MainThread::Bind();
    AnalyticsServices::ResetStaticState();
  }
  void TearDown() override {
    // The executor goes first, so a worker has finished before the state, clock and folder it may
    // use are taken away. The folder is deleted last, when the data folder no longer points to it.
    Engine::Executors::Install(nullptr);
    AnalyticsServices::ResetStaticState();
    Engine::WallClock::ResetSource();
    Engine::DataFolder::Reset();
    DelvonTesting::RemoveFolder(folder);
  }

  // What the runtime does once a frame: step the background work, then drain the hand-overs.
  static void Step() {
    // Background work comes first, so what it hands to the main thread is drained in the same
    // call; the other way round, a completion would need a second Step().
    Engine::Executors::Background().Step();
    Engine::MainThread::Drain();
  }

  std::vector<nlohmann::json> FileLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream stream(folder / EventRecorder::FileName);
    // With exceptions turned off, a malformed line becomes a discarded value instead of ending the
    // test with a throw. A missing file gives an empty list.
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
  }

  std::filesystem::path folder;
};

TEST_F(AnalyticsStandInsTest, ServicesNotStartedRecordNothing) {
  SocialSdk::ActivateApp();
  GameplayAnalytics::NewDesignEvent("x", 1.0f);
  PlatformAnalytics::LogEvent("level_finished", {{"level", std::int64_t{1}}});
  EXPECT_EQ(SocialSdk::DroppedEvents(), 1);
  EXPECT_EQ(GameplayAnalytics::DroppedEvents(), 1);
  EXPECT_EQ(PlatformAnalytics::DroppedEvents(), 1);
  EXPECT_TRUE(EventRecorder::Events().empty());
  // Dropped events must not even create the file.
  EXPECT_FALSE(std::filesystem::exists(folder / EventRecorder::FileName));
}

TEST_F(AnalyticsStandInsTest, AcceptedEventsAreAppendedAsJsonLines) {
  GameplayAnalytics::Initialize();
  GameplayAnalytics::Initialize();  // once is enough
  GameplayAnalytics::NewDesignEvent("Treasures_Dug_Up:Level_3", 2.0f);
  AppPlatform::CheckAndFixDependenciesAsync(nullptr);
  // The check answers during this step. The platform event is logged only afterwards, because
  // before the check it would be dropped, as in the test above.
  Step();
  ASSERT_TRUE(AppPlatform::IsReady());
  PlatformAnalytics::LogEvent("level_finished", {{"level", std::int64_t{3}}, {"time_remaining", 12.5}});

  const std::vector<nlohmann::json> lines = FileLines();
  // Four lines: initialize, the design event, check_dependencies and level_finished. The second
  // Initialize() adds none.
  ASSERT_EQ(lines.size(), 4u);
  // Compared as parsed values, so the spacing and key order of the raw string do not matter.
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"service":"gameplay","name":"initialize","parameters":{},
                                               "time":"2026-06-01T10:30:05"})"));
  EXPECT_EQ(lines[1]["name"], "Treasures_Dug_Up:Level_3");
  EXPECT_EQ(lines[1]["parameters"]["value"], 2.0);
  EXPECT_EQ(lines[2]["name"], "check_dependencies");
  EXPECT_EQ(lines[3]["service"], "platform");
  // nlohmann::json treats 3 and 3.0 as equal, so the integer type needs a check of its own.
  EXPECT_TRUE(lines[3]["parameters"]["level"].is_number_integer());
  EXPECT_EQ(lines[3]["parameters"]["level"], 3);
  EXPECT_EQ(lines[3]["parameters"]["time_remaining"], 12.5);
  // Parameters keep the order they were given in.
  std::ifstream stream(folder / EventRecorder::FileName);
  // The raw text is needed because nlohmann::json sorts object members by key, so a parsed line no
  // longer tells the order they were written in.
  std::string last;
  for (std::string line; std::getline(stream, line);) last = line;
  EXPECT_LT(last.find("\"level\""), last.find("\"time_remaining\""));
  // The same in memory.
  const std::vector<RecordedEvent> platform = EventRecorder::EventsOf(AppPlatform::Service);
  // The platform's two events are check_dependencies and level_finished, so index 1 is the logged
  // one.
  ASSERT_EQ(platform.size(), 2u);
  ASSERT_EQ(platform[1].parameters.size(), 2u);
  EXPECT_EQ(std::get<std::int64_t>(platform[1].parameters[0].value), 3);
}

TEST_F(AnalyticsStandInsTest, SocialSdkCompletesItsInitialisationOnTheMainThreadLater) {
  int completions = 0;
  bool initialisedInCallback = false;
  SocialSdk::Init([&] {
    ++completions;
    // Read inside the callback to show that the state is already set when the completion runs.
    initialisedInCallback = SocialSdk::IsInitialized();
  });
  EXPECT_FALSE(SocialSdk::IsInitialized());
  EXPECT_EQ(completions, 0);
  Step();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(initialisedInCallback);

  // Set to fail: the callback still comes, the SDK stays uninitialised.
  AnalyticsServices::ResetStaticState();
  SocialSdk::SetFailsToInitialize(true);
  // The flag is still true from the first half, so finding it false afterwards also proves that
  // this callback ran.
  SocialSdk::Init([&] { initialisedInCallback = SocialSdk::IsInitialized(); });
  Step();
  EXPECT_FALSE(initialisedInCallback);
}

TEST_F(AnalyticsStandInsTest, ACompletionAskedForInAnEarlierRunIsIgnored) {
  int completions = 0;
  SocialSdk::Init([&] { ++completions; });
  // The reset falls between the request and the step that would have completed it, so the
  // completion is still pending when the run changes.
  AnalyticsServices::ResetStaticState();  // a new app run
  Step();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(SocialSdk::IsInitialized());
}

TEST_F(AnalyticsStandInsTest, TheDependencyCheckContinuesOnTheWorkerWithTheStatus) {
  struct Case {
    DependencyStatus status;
    const char* name;
    bool ready;
  };
  // The rows differ in the status set beforehand; only Available may leave the platform ready.
  for (const Case& c : {Case{DependencyStatus::Available, "Available", true},
                        Case{DependencyStatus::UnavailableMissing, "UnavailableMissing", false},
                        Case{DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired", false}}) {
    SCOPED_TRACE(c.name);
    AnalyticsServices::ResetStaticState();
    Engine::Executors::Install(std::make_unique<Engine::ThreadExecutor>());
    AppPlatform::SetDependencyStatus(c.status);
    // If the continuation never runs, this stays false and the first expectation below fails.
    std::atomic<bool> offMain{false};
    std::atomic<int> reported{-1};
    const std::thread::id main = std::this_thread::get_id();
    AppPlatform::CheckAndFixDependenciesAsync([&](DependencyStatus status) {
      offMain = std::this_thread::get_id() != main;
      reported = static_cast<int>(status);
    });
    // Step() is not called in this test, so the continuation cannot depend on the main thread
    // draining its queue. After this line the locals it captured by reference are no longer
    // written.
    Engine::Executors::Install(nullptr);  // waits for the worker
    EXPECT_TRUE(offMain.load());
    EXPECT_EQ(reported.load(), static_cast<int>(c.status));
    EXPECT_EQ(StatusName(c.status), c.name);
    EXPECT_EQ(AppPlatform::IsReady(), c.ready);
  }
  EXPECT_EQ(AppPlatform::DefaultInstance()->Name(), "[DEFAULT]");
}

}  // namespace

// The consent gate with the three initialisers: game time held until the policy is accepted,
// no service started without consent, the consent read back by the next run, and the services'
// failures logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RealTimeWait.h"
#include "TempFolder.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Executor.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferencesStore.h"
#include "engine/io/WallClock.h"
#include "sdk/analytics/AppPlatform.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/GameplayAnalytics.h"
#include "sdk/analytics/SocialSdk.h"
#include "services/GameTimeHold.h"
#include "services/analytics/AnalyticsInitializers.h"
#include "services/analytics/AnalyticsRegistration.h"
#include "services/privacy/PrivacyPolicy.h"

namespace {

using Delvon::Services::FacebookInitializer;
using Delvon::Services::FireBaseSetUp;
using Delvon::Services::GameAnalyticsInitializer;
using Delvon::Services::GameTimeHold;
using Delvon::Services::PrivacyPolicy;
using namespace Sdk::Analytics;

// Gives each test its own data folder, a clock standing still and a level scene with the gate and
// the three initialisers. The gate, canvas, button and fireBase pointers belong to the scene built
// last; another StartApp or scene load replaces them, so a copy taken earlier must not be used
// afterwards.
class PrivacyPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-privacy");
    ASSERT_FALSE(folder.empty());
    Engine::WallClock::SetSource([] { return Engine::WallClock::FromDateTime(2026, 6, 1, 10); });
    Delvon::Services::RegisterPrivacyAndAnalytics();
    // This only registers the level. Build runs when a host loads scene 0, so the pointers stay
    // null until StartApp.
    Engine::SceneManager::Register(0, "Level", [this](Engine::Scene&) { Build(); });
  }

  void TearDown() override {
    // The host goes first because ending a run can still write the preferences, and that needs the
    // folder removed at the end.
    host.reset();
    Engine::Executors::Install(nullptr);
    Engine::WallClock::ResetSource();
    Engine::DataFolder::Reset();
    DelvonTesting::RemoveFolder(folder);
  }

  // A new app run whose first scene is the level, one frame in (a run still going is quit first).
  void StartApp() {
    host.reset();
    host.emplace(Engine::HeadlessHostOptions{.frameTime = 0.25f, .dataFolder = folder});
    ASSERT_TRUE(host->Start(0));
    host->Frame();  // the gate starts listening to its button
  }

  // Raises the click event directly. The gate listens from its first frame on, so this has an
  // effect only after StartApp.
  void Accept() { button->onClick.Invoke(); }

  bool AllStarted() const {
    return FacebookInitializer::Initialized() && GameAnalyticsInitializer::GameAnalyticsInitialized() &&
           FireBaseSetUp::FireBaseInitialized();
  }

  // Gives one "service name" text per recorded line, in the order written, with "?" for a missing
  // key. If the recorder has made no file the list is empty.
  std::vector<std::string> FileEventNames() const {
    std::vector<std::string> names;
    std::ifstream stream(folder / EventRecorder::FileName);
    for (std::string line; std::getline(stream, line);) {
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      names.push_back(event.value("service", "?") + " " + event.value("name", "?"));
    }
    return names;
  }

  // Between runs only.
  void WritePreferences(const std::string& text) const {
    // A run still going could write its own preferences over this text when it ends.
    std::ofstream(folder / "preferences.json", std::ios::binary) << text;
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  PrivacyPolicy* gate = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::Button* button = nullptr;
  FireBaseSetUp* fireBase = nullptr;

 private:
  void Build() {
    Engine::Node* gateNode = Engine::Node::Create("Privacy Policy");
    // The canvas is a child of the gate's node, so switching that node off takes the whole policy
    // screen with it.
    Engine::Node* canvasNode = Engine::Node::Create("Policy Canvas", gateNode);
    canvasNode->AddComponent<Engine::RectTransform>();
    canvas = canvasNode->AddComponent<Engine::Canvas>();
    Engine::Node* buttonNode = Engine::Node::Create("Accept", canvasNode);
    buttonNode->AddComponent<Engine::RectTransform>();
    button = buttonNode->AddComponent<Engine::Button>();
    gate = gateNode->AddComponent<PrivacyPolicy>();
    gate->attachedCanvas = canvas;
    gate->attachedButton = button;

    // The initialisers sit on a node of their own. Accepting switches the gate's node off, and
    // they still have work to do after that.
    Engine::Node* services = Engine::Node::Create("Services");
    services->AddComponent<FacebookInitializer>();
    services->AddComponent<GameAnalyticsInitializer>();
    fireBase = services->AddComponent<FireBaseSetUp>();
  }
};

TEST_F(PrivacyPolicyTest, FirstStartHoldsGameTimeUntilAccepted) {
  StartApp();
  EXPECT_TRUE(canvas->IsEnabled());
  EXPECT_TRUE(GameTimeHold::IsHeldBy(PrivacyPolicy::HoldName));
  const float before = Engine::Time::GameTime();
  // Twenty frames of 0.25 each pass for the host, while game time must not move at all.
  host->Frames(20);
  EXPECT_EQ(Engine::Time::GameTime(), before) << "game time stands still behind the gate";

  // Another screen letting go of game time does not start the game behind the gate.
  GameTimeHold::Hold("rate-game");
  GameTimeHold::Release("rate-game");
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

  Accept();
  EXPECT_TRUE(PrivacyPolicy::PrivacyPolicyAccepted());
  // Only the gate's own node is switched off; the canvas goes inactive through its parent, which
  // is why the next check asks about the hierarchy.
  EXPECT_FALSE(gate->GetNode().IsActiveSelf());
  EXPECT_FALSE(canvas->GetNode().IsActiveInHierarchy());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  host->Frames(4);
  EXPECT_GT(Engine::Time::GameTime(), before);
  // The consent is kept as JSON text inside one preference string, so the exact text matters to
  // whatever reads it back.
  EXPECT_EQ(Engine::PreferencesStore::GetString(PrivacyPolicy::SaveKey), R"({"PrivacyPolicyAccepted":true})");
}

TEST_F(PrivacyPolicyTest, WithoutConsentNoServiceStartsAndTheInitialisersKeepChecking) {
  StartApp();
  host->Frames(200);
  EXPECT_FALSE(FacebookInitializer::Initialized());
  EXPECT_FALSE(GameAnalyticsInitializer::GameAnalyticsInitialized());
  EXPECT_FALSE(FireBaseSetUp::FireBaseInitialized());
  EXPECT_EQ(SocialSdk::InitCalls(), 0);
  EXPECT_EQ(GameplayAnalytics::InitializeCalls(), 0);
  EXPECT_EQ(AppPlatform::ChecksStarted(), 0);
  EXPECT_EQ(fireBase->app, nullptr);
  // No recorder file at all means that not even an attempt to start a service was recorded before
  // consent.
  EXPECT_FALSE(std::filesystem::exists(folder / EventRecorder::FileName));

  // Still checking: consent given after all that time starts every service.
  Accept();
  ASSERT_TRUE(host->RunUntil([this] { return AllStarted(); }, 10));
  EXPECT_EQ(fireBase->app, AppPlatform::DefaultInstance());
  // Comparing whole lists fixes the order and rules out extra events. The social service accounts
  // for two of the four: it is initialised and then activated.
  EXPECT_EQ(FileEventNames(), (std::vector<std::string>{"gameplay initialize", "platform check_dependencies",
                                                        "social initialize", "social activate_app"}));
  // Once per run: a scene start after that starts nothing again.
  Engine::SceneManager::LoadScene(0);
  host->Frames(5);
  EXPECT_EQ(SocialSdk::InitCalls(), 1);
  EXPECT_EQ(GameplayAnalytics::InitializeCalls(), 1);
  EXPECT_EQ(AppPlatform::ChecksStarted(), 1);
}

TEST_F(PrivacyPolicyTest, TheNextRunReadsTheConsentBack) {
  StartApp();
  Accept();
  host->Frames(2);
  // Ending the run is enough to get the consent on disk; the test makes no explicit save.
  host.reset();  // the window closed without ever losing focus
  ASSERT_TRUE(std::filesystem::exists(folder / "preferences.json"));

  StartApp();
  EXPECT_TRUE(PrivacyPolicy::PrivacyPolicyAccepted());
  EXPECT_FALSE(canvas->IsEnabled());
  // Asks about any holder, not just the gate, so nothing else may be holding game time either.
  EXPECT_FALSE(GameTimeHold::IsHeld());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(host->RunUntil([this] { return AllStarted(); }, 10));
}

TEST_F(PrivacyPolicyTest, ADamagedConsentIsLoggedAndAskedForAgain) {
  // The values are a number where true or false belongs, text that is not JSON, and a list instead
  // of an object. The quotes in the first are escaped because it is placed inside another JSON
  // string.
  for (const char* value : {R"({\"PrivacyPolicyAccepted\":1})", R"(not json)", R"([true])"}) {
    SCOPED_TRACE(value);
    // The previous round's run is ended before the file is written, so that its closing save
    // cannot replace the damaged text.
    host.reset();
    // The preferences file itself stays valid JSON; only the text stored under the one key is
    // damaged.
    WritePreferences(std::string(R"({"PrivacyPolicySave":")") + value + "\"}");
    Engine::PreferencesStore::Reload();
    Engine::LogCapture log;
    StartApp();
    EXPECT_FALSE(PrivacyPolicy::PrivacyPolicyAccepted());
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_TRUE(GameTimeHold::IsHeldBy(PrivacyPolicy::HoldName));
    ASSERT_FALSE(log.Lines().empty());
    // The capture starts before the run, and the damage must be the first thing logged in it.
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("\"PrivacyPolicySave\" is damaged"), std::string::npos) << log.Lines()[0].text;
  }
}

TEST_F(PrivacyPolicyTest, ServiceFailuresAreLoggedAndLeaveTheFlagsDown) {
  StartApp();
  // The failures are arranged before Accept, since consent is what sets the initialisers going.
  SocialSdk::SetFailsToInitialize(true);
  AppPlatform::SetDependencyStatus(DependencyStatus::UnavailableMissing);
  Engine::LogCapture log;
  Accept();
  host->Frames(5);
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(FacebookInitializer::Initialized());
  EXPECT_FALSE(FireBaseSetUp::FireBaseInitialized());
  EXPECT_EQ(fireBase->app, nullptr);
  // One service failing does not hold back another: gameplay analytics starts although the other
  // two did not.
  EXPECT_TRUE(GameAnalyticsInitializer::GameAnalyticsInitialized());

  // The next scene start tries again.
  SocialSdk::SetFailsToInitialize(false);
  AppPlatform::SetDependencyStatus(DependencyStatus::Available);
  Engine::SceneManager::LoadScene(0);
  EXPECT_TRUE(host->RunUntil([this] { return AllStarted(); }, 10));
  // The failed attempt counts as the first call and the retry after the scene load as the second.
  EXPECT_EQ(SocialSdk::InitCalls(), 2);
}

TEST_F(PrivacyPolicyTest, TheCheckHandsOverEvenWhenItsComponentIsGone) {
  StartApp();
  Accept();
  // Stops in the gap between the check starting and its answer arriving, so that the component can
  // be removed while the answer is still on its way.
  ASSERT_TRUE(host->RunUntil([] { return AppPlatform::ChecksStarted() == 1; }, 5));
  EXPECT_FALSE(FireBaseSetUp::FireBaseInitialized()) << "the check answers in a later frame";
  fireBase->Remove();
  // The removed component must not be reached through this pointer again. The flag checked next is
  // static, so it can still be read.
  fireBase = nullptr;
  EXPECT_TRUE(host->RunUntil([] { return FireBaseSetUp::FireBaseInitialized(); }, 5));
}

TEST_F(PrivacyPolicyTest, WithAWorkerThreadTheCheckIsHandedOverToTheMainThread) {
  // Installed before the run starts, so the check uses the worker. TearDown takes the executor out
  // again.
  Engine::Executors::Install(std::make_unique<Engine::ThreadExecutor>());
  StartApp();
  Accept();
  // The worker finishes in its own time, so frames are run until the result is in instead of a
  // fixed number of them.
  ASSERT_TRUE(DelvonTesting::FramesUntil(*host, [this] { return AllStarted(); }));
  EXPECT_EQ(fireBase->app, AppPlatform::DefaultInstance());
  // Run again: a new run's check is handed over in that run.
  StartApp();
  // The pointer is read afresh on each pass, so this is the second run's component, and its app
  // must be set too and not just the flag.
  ASSERT_TRUE(DelvonTesting::FramesUntil(
      *host, [this] { return FireBaseSetUp::FireBaseInitialized() && fireBase->app != nullptr; }));
}

}  // namespace

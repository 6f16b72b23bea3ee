// The first-play hint in the real level: "Drag to walk" until the first drag, how to dig while a
// spot is first in the detector's range, hidden under every screen over the level, remembered
// on disk once learnt so that no later start shows it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/EnergyLevel.h"
#include "input/JoystickMovement.h"
#include "player/PlayerMovement.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "ui/hud/FirstPlayHintUI.h"

namespace {

using Delvon::Digging::DiggingSpotDetector;
using Delvon::Digging::DiggingSpots;
using Delvon::Scenes::CurrentLevel;
using Lesson = FirstPlayHintUI::Lesson;

constexpr int FingerId = 3;
constexpr const char* Consented = R"("PrivacyPolicySave": "{\"PrivacyPolicyAccepted\":true}")";

class FirstPlayHint : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-first-hint");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    Engine::Random::InitState(3);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
  }
  void TearDown() override {
    host.reset();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }

  // One app start on the data folder (a new host: static state and preferences read afresh).
  void Start() {
    host.reset();
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
    host->Frame();
  }
  void WritePreferences(const std::string& members) const {
    std::ofstream(folder / "preferences.json") << "{" << members << "}";
  }
  // The hint's record as the preferences file on disk holds it; null when it is not there.
  nlohmann::json RecordOnDisk() const {
    std::ifstream in(folder / "preferences.json");
    if (!in) return nullptr;
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (!file.is_object() || !file.contains(FirstPlayHintUI::SaveKey)) return nullptr;
    return nlohmann::json::parse(file[std::string(FirstPlayHintUI::SaveKey)].get<std::string>(), nullptr, false);
  }

  static FirstPlayHintUI* Hint() {
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
      const auto found = scene.Root(i)->GetComponentsInChildren<FirstPlayHintUI>();
      if (!found.empty()) return found.front();
    }
    return nullptr;
  }
  // What the player sees of the hint: the lesson and its text when it is on screen.
  static std::optional<std::string> Seen() {
    const FirstPlayHintUI* hint = Hint();
    if (!hint || !hint->shown || !hint->shown->IsActiveInHierarchy()) return std::nullopt;
    return hint->text->text;
  }

  void TapAt(Engine::Vector2 at) {
    host->TouchDown(FingerId, at);
    host->Frame();
    host->TouchUp(FingerId, at);
    host->Frames(2);
  }
  void Tap(const Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    TapAt(button->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  }

  // The character stands `distance` from the level's first spot, on the way back to where it
  // started (so on land), and stays there.
  void StandNearFirstSpot(float distance) {
    const Engine::Vector3 spot = DiggingSpots::GetDiggingSpot(0)->Position();
    Engine::Vector3 away = CurrentLevel().movement->GetNode().Position() - spot;
    away.y = 0;
    const Engine::Vector3 at = spot + away.Normalized() * distance;
    CurrentLevel().movement->TeleportTo({at.x, CurrentLevel().movement->GetNode().Position().y, at.z});
    host->Frames(2);
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
};

TEST_F(FirstPlayHint, DragToWalkShowsOnceTheGateIsAcceptedUntilTheFirstDragAndNeverAfter) {
  Start();
  ASSERT_NE(Hint(), nullptr);
  host->Frames(5);
  EXPECT_EQ(Seen(), std::nullopt) << "under the privacy gate";
  Tap(CurrentLevel().consentAccept.TryGet());
  EXPECT_EQ(Seen(), std::string(FirstPlayHintUI::WalkText));
  EXPECT_EQ(Hint()->Showing(), Lesson::Walk);

  // A press on the hint goes through to the joystick beneath; a tap that drags nothing teaches
  // nothing.
  int presses = 0;
  auto pressed = JoystickMovement::PressPointer.Subscribe([&] { ++presses; });
  TapAt(Hint()->text->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  EXPECT_EQ(presses, 1) << "the hint took the press";
  EXPECT_EQ(Seen(), std::string(FirstPlayHintUI::WalkText));
  EXPECT_EQ(RecordOnDisk(), nullptr);

  const Engine::Vector2 from{300, 200};
  host->TouchDown(FingerId, from);
  host->Frame();
  host->TouchMove(FingerId, {from.x + 60, from.y + 40});
  host->Frames(3);
  EXPECT_NE(Seen(), std::string(FirstPlayHintUI::WalkText)) << "still shown after the character walked";
  EXPECT_NE(Hint()->Showing(), Lesson::Walk);
  host->TouchUp(FingerId, {from.x + 60, from.y + 40});
  host->Frames(2);
  // On disk at once, before any save moment.
  const nlohmann::json record = RecordOnDisk();
  ASSERT_TRUE(record.is_object()) << record.dump();
  EXPECT_EQ(record.value("WalkHintDone", false), true) << record.dump();
  EXPECT_EQ(record.value("DigHintDone", true), false) << record.dump();

  Start();
  host->Frames(5);
  EXPECT_NE(Hint()->Showing(), Lesson::Walk) << "taught again after a restart";
  EXPECT_NE(Seen(), std::string(FirstPlayHintUI::WalkText));
}

TEST_F(FirstPlayHint, HowToDigShowsWhileASpotIsInRangeInTheDetectorsModeUntilTheFirstDig) {
  WritePreferences(std::string(Consented) + R"(, "FirstPlayHintSave": "{\"WalkHintDone\":true}")");
  Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  asset.Spots.MaxSpots = 1;  // one spot: the nearest is the one the test walks to
  Delvon::Scenes::LevelAssets::Set(asset);
  Start();
  ASSERT_EQ(DiggingSpots::GetDiggingSpotCount(), 1);
  const float reach = DiggingSpotDetector::customTriggerDistance;
  const float range = DiggingSpotDetector::customMaxDistance;
  ASSERT_LT(reach + 0.5f, range);

  StandNearFirstSpot((reach + range) / 2);
  EXPECT_EQ(Seen(), std::string(FirstPlayHintUI::DigText));
  DiggingSpotDetector::FingerLiftTrigger = true;
  host->Frame();
  EXPECT_EQ(Seen(), std::string(FirstPlayHintUI::ManualDigText)) << "the text follows the detector's mode";
  DiggingSpotDetector::FingerLiftTrigger = false;
  DiggingSpotDetector::customMaxDistance = reach + 0.1f;  // the spot is now out of range
  host->Frame();
  EXPECT_EQ(Seen(), std::nullopt) << "shown with no spot in range";
  DiggingSpotDetector::customMaxDistance = range;
  host->Frame();
  EXPECT_EQ(Seen(), std::string(FirstPlayHintUI::DigText));
  EXPECT_EQ(RecordOnDisk().value("DigHintDone", false), false) << "done before any dig";

  StandNearFirstSpot(reach / 2);
  ASSERT_TRUE(CurrentLevel().digging->IsDigging());
  EXPECT_EQ(Seen(), std::nullopt) << "shown while digging";
  ASSERT_TRUE(host->RunUntil([] { return !CurrentLevel().digging->IsDigging(); }, 60 * 30));
  EXPECT_EQ(RecordOnDisk().value("DigHintDone", false), true);

  Start();
  StandNearFirstSpot((reach + range) / 2);
  EXPECT_EQ(Seen(), std::nullopt) << "taught again after a restart";
}

// Each screen over the level, met as a player meets it, with the hint waiting to teach walking.
TEST_F(FirstPlayHint, EveryScreenOverTheLevelHidesIt) {
  struct Case {
    const char* name;
    std::function<void()> open;  // from a level with the hint shown, brings the screen up
    std::function<Engine::Canvas*()> screen;
  };
  const std::vector<Case> cases = {
      {"welcome-back window",
       [&] {
         host.reset();
         Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T20:00:00"));  // ten hours away
         Start();
         host->Frames(30);
       },
       [] { return CurrentLevel().offlineCanvas.TryGet(); }},
      {"rate pop-up",
       [&] {
         for (int start = 2; start <= 3; ++start) {  // the third level start of a run asks
           Engine::SceneManager::LoadScene(Delvon::Scenes::LevelSceneName);
           host->Frames(3);
         }
       },
       [] { return CurrentLevel().rateCanvas.TryGet(); }},
      // Out of energy with time left: the level's timer still runs under the end screen.
      {"end screen",
       [&] {
         EnergyLevel::ConsumeEnergy(-EnergyLevel::CurrentEnergy());
         ASSERT_TRUE(host->RunUntil([] { return CurrentLevel().endCanvas->IsEnabled(); }, 60 * 5));
         ASSERT_TRUE(CurrentLevel().timer->IsEnabled());
       },
       [] { return CurrentLevel().endCanvas.TryGet(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DelvonTesting::RemoveFolder(folder);
    std::filesystem::create_directories(folder);
    WritePreferences(Consented);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    Start();
    ASSERT_EQ(Seen(), std::string(FirstPlayHintUI::WalkText));
    c.open();
    const Engine::Canvas* screen = c.screen();
    ASSERT_TRUE(screen && screen->IsEnabled() && screen->GetNode().IsActiveInHierarchy()) << "the screen is not up";
    EXPECT_EQ(Seen(), std::nullopt);
  }
}

}  // namespace

// The level's modal screens (the privacy gate, the welcome-back window, the rate pop-up) as a
// player meets them: each is drawn over the test overlays and takes every touch while it is up,
// the welcome-back window holds the level still like the others, and the HUD shows the real
// wallet behind them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/platform/Screen.h"
#include "engine/render/FramePacketBuilder.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/TestingOverlay.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "input/JoystickMovement.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "ui/hud/CoinCounterUI.h"
#include "ui/screens/TreasureGuiderUI.h"

namespace {

using Delvon::Scenes::CurrentLevel;

constexpr int FingerId = 5;

class ModalScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-modal");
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

  void Start() {
    host.reset();
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
    host->Frame();
  }
  void StartAt(const char* iso) {
    host.reset();
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso(iso));
    Start();
  }

  static bool Up(const Engine::Ref<Engine::Canvas>& canvas) {
    return canvas && canvas->IsEnabled() && canvas->GetNode().IsActiveInHierarchy();
  }

  template <class T>
  static T* Find() {
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
      const auto found = scene.Root(i)->GetComponentsInChildren<T>();
      if (!found.empty()) return found.front();
    }
    return nullptr;
  }

  // A finger down at a screen point (from the bottom-left) in one frame, up in the next.
  void TapAt(Engine::Vector2 at) {
    host->TouchDown(FingerId, at);
    host->Frame();
    host->TouchUp(FingerId, at);
    host->Frame();
    host->Frames(2);
  }
  void Tap(const Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    TapAt(button->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  }
  // The RESET overlay's button, drawn in the GUI from the top-left.
  static Engine::Vector2 ResetButton() {
    const Engine::Rect rect = Find<Delvon::Digging::TestingOverlay>()->ButtonRect();
    return {rect.Center().x, static_cast<float>(Engine::Screen::Height()) - rect.Center().y};
  }

  // What a press reaches while the screen titled `title` is up: nothing beneath it (not RESET,
  // not the hint button, not the joystick), and in the frame's picture the screen lies over the
  // test overlays.
  void ExpectOverAndTakingEveryTouch(std::string_view title) {
    int joystickPresses = 0;
    auto pressed = JoystickMovement::PressPointer.Subscribe([&] { ++joystickPresses; });
    const Engine::Object* level = CurrentLevel().timer.TryGet();
    TapAt(ResetButton());
    EXPECT_EQ(CurrentLevel().timer.TryGet(), level) << title << ": RESET reloaded the level";
    TreasureGuiderUI* hint = Find<TreasureGuiderUI>();
    ASSERT_NE(hint, nullptr);
    Tap(hint->attachedButton);
    EXPECT_FALSE(hint->IsCoolingDown()) << title << ": the hint button took the press";
    TapAt({200, 150});  // the joystick's area, beside the window and the overlays
    EXPECT_EQ(joystickPresses, 0) << title;

    Engine::FramePacketBuilder builder;
    Engine::FramePacket packet;
    builder.Build(packet, Engine::Screen::Width(), Engine::Screen::Height(), 0.0f);
    std::optional<size_t> screenRun, resetRun;
    for (size_t r = 0; r < packet.uiRuns.size(); ++r) {
      const Engine::UiRun& run = packet.uiRuns[r];
      for (uint32_t i = run.first; i < run.first + run.count; ++i) {
        if (run.source == Engine::UiRun::Source::Canvases) {
          const Engine::UiCommand& c = packet.ui.commands[i];
          if (c.kind == Engine::UiCommandKind::Text && c.text == title) screenRun = r;
        } else if (packet.gui->TextOf(packet.gui->commands[i]) == Delvon::Digging::TestingOverlay::Label) {
          resetRun = r;
        }
      }
    }
    ASSERT_TRUE(screenRun) << title << " is not drawn";
    ASSERT_TRUE(resetRun) << "RESET is not drawn";
    EXPECT_GT(*screenRun, *resetRun) << title << " is drawn under the test overlays";
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
};

TEST_F(ModalScreens, TheGateIsOverEverythingTakesEveryTouchAndTheHudShowsTheWalletBehindIt) {
  // Coins saved, consent never given (the gate asks at every start until it is accepted).
  std::ofstream(folder / "CoinsSave.json") << R"({"CoinCount": 250, "LifetimeCoinCount": 250})";
  Start();
  host->Frames(30);
  ASSERT_TRUE(Up(CurrentLevel().consentCanvas));
  EXPECT_EQ(Find<Delvon::Treasures::CoinCounterUI>()->coinText->text, "250");
  ExpectOverAndTakingEveryTouch("Your privacy");

  // Accepted, the same presses reach what they aim at.
  Tap(CurrentLevel().consentAccept.TryGet());
  ASSERT_FALSE(Up(CurrentLevel().consentCanvas));
  const Engine::Object* level = CurrentLevel().timer.TryGet();
  TapAt(ResetButton());
  EXPECT_NE(CurrentLevel().timer.TryGet(), level) << "RESET reloads the level";
}

TEST_F(ModalScreens, TheWelcomeBackWindowHoldsTheLevelFromItsPopInUntilItsClaim) {
  Start();
  Tap(CurrentLevel().consentAccept.TryGet());
  StartAt("2026-06-01T20:00:00");  // ten hours away
  const auto& level = CurrentLevel();
  ASSERT_TRUE(Up(level.offlineCanvas));
  ASSERT_TRUE(host->RunUntil([&] { return level.offlineClaim->interactable; }, 60)) << "the pop-in ends";
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  const float remaining = level.timer->GetRemainingTime();
  const float energy = EnergyLevel::CurrentEnergy();
  host->Frames(120);
  EXPECT_FLOAT_EQ(level.timer->GetRemainingTime(), remaining) << "the timer ran behind the window";
  EXPECT_FLOAT_EQ(EnergyLevel::CurrentEnergy(), energy) << "the energy drained behind the window";
  ExpectOverAndTakingEveryTouch("Welcome back!");

  const int coins = Delvon::GameData::PlayerTreasure::GetCoinCount();
  Tap(level.offlineClaim.TryGet());
  EXPECT_EQ(Delvon::GameData::PlayerTreasure::GetCoinCount(), coins + 450);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the pop-out runs on game time";
  EXPECT_EQ(Find<Delvon::Treasures::CoinCounterUI>()->coinText->text, std::to_string(coins + 450));
  host->Frames(60);
  EXPECT_FALSE(Up(level.offlineCanvas));
  EXPECT_LT(level.timer->GetRemainingTime(), remaining);
}

TEST_F(ModalScreens, TheRatePopUpIsOverTheHudAndTheOverlaysAndTakesEveryTouch) {
  Start();
  Tap(CurrentLevel().consentAccept.TryGet());
  // The third level start of a run asks.
  for (int start = 2; start <= 3; ++start) {
    Engine::SceneManager::LoadScene(Delvon::Scenes::LevelSceneName);
    host->Frames(3);
  }
  ASSERT_TRUE(Up(CurrentLevel().rateCanvas));
  ExpectOverAndTakingEveryTouch("Enjoying Delvon?");
}

}  // namespace

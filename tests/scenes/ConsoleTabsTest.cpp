// The tuning console in the real level: the tabs and labels the game registers, F2 and the
// three-finger press, sliders and buttons that change the game as they are used, canvas input
// off while the console is shown and back after it closes, the test overlays, and a failed
// registration that leaves the others standing.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "ads/Ads.h"
#include "devconsole/ConsoleTab.h"
#include "devconsole/DevelopmentConsole.h"
#include "devconsole/GuiElementGroupExtensions.h"
#include "devconsole/GuiGroup.h"
#include "devconsole/Toggle.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/Gui.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/platform/Screen.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingTestingOverlay.h"
#include "game/digging/TestingOverlay.h"
#include "game/state/PlayerTreasure.h"
#include "player/PlayerMovement.h"
#include "scenes/ConsoleRegistration.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "ui/screens/TreasureGuiderUI.h"

namespace {

using Corvane::Development::Console::ConsoleTab;
using Corvane::Development::Console::DevelopmentConsole;
using Corvane::Development::Console::GuiElementBase;
using Corvane::Development::Console::GuiElementGroupExtensions;
using Corvane::Development::Console::Runtime::GuiGroup;
using Engine::Gui;
using Engine::GuiCommandKind;
using Engine::Rect;
using Engine::Vector2;

// Runs the real level in a headless host and works the console as a user would: it finds controls
// by the text in the GUI's draw list, turns their boxes into input positions and sends mouse,
// touch or key events followed by frames. Game state is then read back to see what the control
// did. The helpers depend on the last repaint, so a control must have been drawn before it can be
// clicked. Random seed, clock and data folder are set before the host starts, which gives the
// tests the same starting conditions.
class ConsoleTabs : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-console");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    Engine::Random::InitState(5);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
    host->Frame();
    // A first start shows the privacy gate over the level; accept it as a player would.
    const auto& gate = Delvon::Scenes::CurrentLevel().consentCanvas;
    // The gate is handled just when it is really showing; left up, it would still lie over the
    // level when the tests send their touches.
    if (gate && gate->IsEnabled() && gate->GetNode().IsActiveInHierarchy()) {
      const auto& accept = Delvon::Scenes::CurrentLevel().consentAccept;
      ASSERT_TRUE(accept);
      const Vector2 at = accept->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
      // Down and up fall in separate frames so that the press and the release are both processed;
      // the three frames after them let the gate close before it is checked.
      host->TouchDown(7, at);
      host->Frame();
      host->TouchUp(7, at);
      host->Frames(3);
      ASSERT_FALSE(gate->IsEnabled() && gate->GetNode().IsActiveInHierarchy());
    }
  }
  void TearDown() override {
    // The host goes first, since it was given the data folder that is removed last and ran on the
    // clock source that is reset in between.
    host.reset();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }

  static GuiGroup& Group(std::string_view tab, std::string_view name) {
    GuiGroup* group = nullptr;
    EXPECT_TRUE(DevelopmentConsole::GetOrCreateTab(tab).TryGetNamedElement(name, group)) << name;
    return *group;
  }
  // Collects labels in element order, so comparing the result checks the order of the controls as
  // well as their wording.
  static std::vector<std::string> Labels(const GuiGroup& group) {
    std::vector<std::string> labels;
    for (int i = 0; i < group.ElementCount(); ++i) labels.push_back(group.Element(i).Label());
    return labels;
  }
  static std::vector<std::string> Labels(const ConsoleTab& tab) {
    std::vector<std::string> labels;
    for (int i = 0; i < tab.ElementCount(); ++i) labels.push_back(tab.GetGuiElement(i).Label());
    return labels;
  }

  // The box (pixels, origin top-left) of the `nth` text run `text` of the last repaint; it lies
  // inside the control that drew it.
  static std::optional<Rect> TextArea(std::string_view text, int nth = 0) {
    const auto& list = Gui::DrawList();
    // The order of the conditions matters: nth drops just on a matching text run, so nth = 1 skips
    // the first match and returns the second. With no such match the result is empty.
    for (const auto& c : list.commands)
      if (c.kind == GuiCommandKind::Text && list.TextOf(c) == text && nth-- == 0) return c.rect;
    return std::nullopt;
  }
  // The first plain rectangle drawn after the text run `after` and then the text `then`.
  static std::optional<Rect> RectAfter(std::string_view after, std::string_view then) {
    const auto& list = Gui::DrawList();
    int stage = 0;
    for (const auto& c : list.commands) {
      // Stage 0 waits for the caption, stage 1 for the second text and stage 2 for a rectangle.
      // For "Max Speed (6)" and "6" this passes the caption, then the value, and returns the
      // slider's track; rectangles drawn earlier are ignored.
      if (stage < 2 && c.kind == GuiCommandKind::Text && list.TextOf(c) == (stage == 0 ? after : then)) ++stage;
      else if (stage == 2 && c.kind == GuiCommandKind::Rect) return c.rect;
    }
    return std::nullopt;
  }
  // GUI boxes count y down from the top while input counts it up from the bottom: on a screen 720
  // pixels high, y 20 becomes 700.
  static Vector2 ToInput(Vector2 topLeft) {
    return {topLeft.x, static_cast<float>(Engine::Screen::Height()) - topLeft.y};
  }
  // Each half of the click gets its own frame, so the control sees a press and then a release
  // instead of both at once.
  void ClickAt(Vector2 topLeft) {
    host->MouseDown(ToInput(topLeft));
    host->Frame();
    host->MouseUp(ToInput(topLeft));
    host->Frame();
  }
  void Click(std::string_view text, int nth = 0) {
    // The box comes from the last repaint. After switching tabs or opening the console, run a
    // frame first, or the text may not be there yet.
    const auto area = TextArea(text, nth);
    ASSERT_TRUE(area) << "no text " << text;
    ClickAt(area->Center());
  }
  void Open() {
    host->PressKey(Engine::KeyCode::F2);
    host->Frames(2);
    ASSERT_TRUE(DevelopmentConsole::IsActive());
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
};

TEST_F(ConsoleTabs, TheGameRegistersTwoTabsWithTheirGroupsAndLabelsAtRegistration) {
  ASSERT_EQ(DevelopmentConsole::TabCount(), 2);
  EXPECT_EQ(DevelopmentConsole::GetTab(0).Name(), "Game");
  EXPECT_EQ(DevelopmentConsole::GetTab(1).Name(), "Player");
  // The labels are also the handles by which other tests find controls, so rewording "Max Speed
  // (6)" or "Range (5)[3.2]" breaks the slider test too.
  EXPECT_EQ(Labels(DevelopmentConsole::GetTab(0)),
            (std::vector<std::string>{"Ads", "Time of Day", "Testing", "Digging Power Leveling", "Currencies",
                                      "Vibrations"}));
  EXPECT_EQ(Labels(Group("Game", "Testing")), (std::vector<std::string>{"RESET LEVEL", "LOAD MAIN MENU"}));
  EXPECT_EQ(Labels(Group("Player", "Treasure Detector (default)")),
            (std::vector<std::string>{"Manual Dig", "Range (5)[3.2]", "Automatic Dig Radius (2.2)",
                                      "Manual Dig Radius (2.2)"}));
  EXPECT_EQ(Labels(Group("Player", "Treasure Detector Visuals")),
            (std::vector<std::string>{"Three Ring Distance (0.1)"}));
  EXPECT_EQ(Labels(Group("Player", "Player Movement (default)")),
            (std::vector<std::string>{"Speeds MiningS: 6 WoodS: 7.5", "Max Speed (6)", "Proximity Walk Speed (4)"}));
  // "Show Ads" mirrors the facade's switch, which starts off.
  Corvane::Development::Console::Toggle* showAds = nullptr;
  ASSERT_TRUE(Group("Game", "Ads").TryGetNamedElement("Show Ads", showAds));
  EXPECT_FALSE(showAds->CurrentValue());
  EXPECT_FALSE(Corvane::Advertisements::Ads::Enabled);
}

TEST_F(ConsoleTabs, F2TogglesTheConsoleAndItsButtonsAct) {
  EXPECT_FALSE(DevelopmentConsole::IsActive());
  Open();
  EXPECT_TRUE(TextArea("Game"));
  // The test compares with the count before the click, so it does not depend on how many coins a
  // fresh start grants.
  const int coins = Delvon::GameData::PlayerTreasure::GetCoinCount();
  Click("Add 100 coins");
  EXPECT_EQ(Delvon::GameData::PlayerTreasure::GetCoinCount(), coins + 100);
  Click("Show Ads", 0);  // the caption: nothing
  EXPECT_FALSE(Corvane::Advertisements::Ads::Enabled);
  host->PressKey(Engine::KeyCode::F2);
  host->Frames(2);
  EXPECT_FALSE(DevelopmentConsole::IsActive());
}

TEST_F(ConsoleTabs, SlidersChangeTheSpeedAndTheDetectorRangeLive) {
  using Corvane::Players::PlayerMovement;
  Open();
  Click("Player");
  // Another frame, so that the draw list holds the controls of the tab just chosen.
  host->Frame();
  const auto track = RectAfter("Max Speed (6)", "6");
  ASSERT_TRUE(track);
  // One pixel inside the right edge, so the press still lands on the track; this far right the
  // slider gives its top value, 15.
  const Vector2 end{track->XMax() - 1, track->Center().y};
  host->MouseDown(ToInput(end));
  host->Frame();
  host->MouseUp(ToInput(end));
  host->Frame();
  EXPECT_FLOAT_EQ(PlayerMovement::maxMovementSpeed, 15);
  host->Frame();
  // The max-speed slider's "-" is the first one drawn after its caption.
  const auto& list = Gui::DrawList();
  // Several controls draw the same "-" text, so the search has to pass the caption before it
  // accepts one.
  bool afterCaption = false;
  std::optional<Rect> minus;
  for (const auto& c : list.commands) {
    if (c.kind != GuiCommandKind::Text) continue;
    if (list.TextOf(c) == "Max Speed (6)") afterCaption = true;
    else if (afterCaption && list.TextOf(c) == "-") {
      minus = c.rect;
      break;
    }
  }
  ASSERT_TRUE(minus);
  ClickAt(minus->Center());
  // One press takes one step of 0.1 off: 15 becomes 14.9.
  EXPECT_FLOAT_EQ(PlayerMovement::maxMovementSpeed, 14.9f);
  // The detector's range: its "+" is the first one after its caption.
  afterCaption = false;
  std::optional<Rect> plus;
  for (const auto& c : list.commands) {
    if (c.kind != GuiCommandKind::Text) continue;
    if (list.TextOf(c) == "Range (5)[3.2]") afterCaption = true;
    else if (afterCaption && list.TextOf(c) == "+") {
      plus = c.rect;
      break;
    }
  }
  ASSERT_TRUE(plus);
  ClickAt(plus->Center());
  // The plus button likewise adds a single step, taking the range from 5 to 5.1 in the value the
  // detector holds.
  EXPECT_FLOAT_EQ(Delvon::Digging::DiggingSpotDetector::customMaxDistance, 5.1f);
}

TEST_F(ConsoleTabs, CanvasInputIsOffWhileTheConsoleIsShownAndBackAfterItCloses) {
  auto* guide = Engine::FindComponent<TreasureGuiderUI>();
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(guide->attachedButton, nullptr);
  int clicks = 0;
  // The counter hangs on the guide button's own click event, so it shows whether a tap got through
  // the canvas, whatever the button goes on to do.
  auto counted = guide->attachedButton->onClick.Subscribe([&] { ++clicks; });
  // The position is read anew for every tap, and the same tap serves both halves of the test, so
  // the console's state is what makes the difference.
  const auto tapGuide = [&] {
    const Vector2 at = guide->attachedButton->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    host->TouchDown(7, at);
    host->Frame();
    host->TouchUp(7, at);
    host->Frame();
  };
  Open();
  // No current event system means that nothing hands touches to the canvas, which is why the tap
  // that follows must leave the count at 0.
  EXPECT_EQ(Engine::EventSystem::Current(), nullptr);
  tapGuide();
  EXPECT_EQ(clicks, 0);
  // Closes the console through its own button instead of F2, so this path must restore canvas
  // input too.
  Click("X");
  EXPECT_FALSE(DevelopmentConsole::IsActive());
  EXPECT_NE(Engine::EventSystem::Current(), nullptr);
  tapGuide();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ConsoleTabs, ALevelLoadedWhileTheConsoleIsShownStartsWithCanvasInputOff) {
  Open();
  // The reload brings in a new scene while the console stays up; the new level must not become the
  // current receiver of canvas input on its own.
  Delvon::Digging::TestingOverlay::ReLoadScene();
  host->Frames(2);
  EXPECT_EQ(Engine::EventSystem::Current(), nullptr);
  // F2 closes the console here, and the event system that comes back belongs to the newly loaded
  // level.
  host->PressKey(Engine::KeyCode::F2);
  host->Frames(2);
  EXPECT_NE(Engine::EventSystem::Current(), nullptr);
}

TEST_F(ConsoleTabs, ThreeFingersHeldStillOpenTheConsole) {
  const Vector2 points[] = {{300, 300}, {400, 300}, {500, 300}};
  for (int i = 0; i < 3; ++i) host->TouchDown(20 + i, points[i]);
  // After 0.5 seconds the console is still shut, and after 1.1 seconds in total it is open, so the
  // needed hold lies between the two.
  host->RunFor(0.5f);
  EXPECT_FALSE(DevelopmentConsole::IsActive());
  host->RunFor(0.6f);
  EXPECT_TRUE(DevelopmentConsole::IsActive());
  // Fingers are lifted and the console is closed before the next attempt, so that neither a
  // running hold nor an open console spoils the checks below.
  for (int i = 0; i < 3; ++i) host->TouchUp(20 + i, points[i]);
  host->Frames(2);
  DevelopmentConsole::SetActive(false);
  host->Frames(2);
  // Four fingers, or three that wander, are not the gesture.
  for (int i = 0; i < 3; ++i) host->TouchDown(20 + i, points[i]);
  host->TouchDown(30, {600, 300});
  // 1.5 seconds is longer than the 1.1 that opened the console above, so it is the fourth finger
  // that prevents it and not a short hold.
  host->RunFor(1.5f);
  EXPECT_FALSE(DevelopmentConsole::IsActive());
  host->TouchUp(30, {600, 300});
  for (int i = 0; i < 3; ++i) host->TouchUp(20 + i, points[i]);
  host->Frames(2);
  for (int i = 0; i < 3; ++i) host->TouchDown(20 + i, points[i]);
  host->Frames(5);
  // One finger of the three moves 60 pixels, from x 300 to 360. Holding still afterwards for 1.5
  // seconds does not make up for it: the gesture is lost for this press.
  host->TouchMove(20, {360, 300});
  host->RunFor(1.5f);
  EXPECT_FALSE(DevelopmentConsole::IsActive());
}

TEST_F(ConsoleTabs, ResetOverlayReloadsTheLevelAndTheModeOverlayDoesNothing) {
  using Delvon::Digging::DiggingSpotDetector;
  auto* reset = Engine::FindComponent<Delvon::Digging::TestingOverlay>();
  auto* mode = Engine::FindComponent<Delvon::Digging::DiggingTestingOverlay>();
  ASSERT_NE(reset, nullptr);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(Delvon::Digging::DiggingTestingOverlay::instance, mode);
  int loads = 0;
  // Subscribed after the level has started, so its first load is not counted and 0 means that no
  // reload has happened.
  auto loaded = Engine::SceneManager::SceneLoaded().Subscribe([&](const Engine::SceneInfo&) { ++loads; });
  host->Frame();
  ASSERT_TRUE(TextArea("RESET"));
  ASSERT_TRUE(TextArea("AUTO"));
  // The button is drawn and clicked, yet neither a scene load nor the finger-lift switch may
  // follow from it.
  Click("AUTO");
  host->Frames(2);
  EXPECT_EQ(loads, 0);
  EXPECT_FALSE(DiggingSpotDetector::FingerLiftTrigger);
  // While the console is shown the overlays still draw but get no input.
  Open();
  // Click finds the text, which proves that the overlay is still drawn; the unchanged load count
  // proves that the press did not reach it.
  Click("RESET");
  host->Frames(2);
  EXPECT_EQ(loads, 0);
  host->PressKey(Engine::KeyCode::F2);
  host->Frames(2);
  // The same click now causes exactly one load, so the press made under the console was dropped
  // and not kept for later.
  Click("RESET");
  host->Frames(2);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Level");
  // The first scene's overlay is gone; the new one is the instance.
  EXPECT_EQ(Delvon::Digging::DiggingTestingOverlay::instance,
            Engine::FindComponent<Delvon::Digging::DiggingTestingOverlay>());
}

TEST_F(ConsoleTabs, AFailedRegistrationIsLoggedAndTheOthersStillRun) {
  // Drops what the game registered during start-up, so that this test's own entries decide what
  // the console holds.
  DevelopmentConsole::ResetStaticState();
  bool lastRan = false;
  bool restRan = false;
  using Entry = Delvon::Scenes::ConsoleRegistration::Entry;
  // The lambdas below capture nothing, and static locals can be used without a capture, so these
  // pointers carry the two flags in. They are set again on each run because the flags live on the
  // stack.
  static bool* last;
  static bool* rest;
  last = &lastRan;
  rest = &restRan;
  // The failing entry stands between two good ones: the first supplies the name it collides with,
  // and the last shows that the run goes on after the failure.
  const Entry entries[] = {
      {"First", [] { GuiElementGroupExtensions::CreateLabel(DevelopmentConsole::GetOrCreateTab("Game"), "Same"); }},
      {"Twice",
       [] {
         GuiElementGroupExtensions::CreateLabel(DevelopmentConsole::GetOrCreateTab("Game"), "Same");
         *rest = true;  // not reached: the duplicate stops this registration
       }},
      {"Last", [] { *last = true; }},
  };
  // Has to exist before the registrations run, or the error would be logged before anything
  // captured it.
  Engine::LogCapture log;
  Delvon::Scenes::RunConsoleRegistrations(entries);
  EXPECT_TRUE(lastRan);
  EXPECT_FALSE(restRan);
  EXPECT_EQ(DevelopmentConsole::GetOrCreateTab("Game").ElementCount(), 2);
  // A single line is expected, so the two entries that succeed log nothing, and the error carries
  // the failed entry's name to tell which one it was.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("Twice"), std::string::npos);
}

}  // namespace

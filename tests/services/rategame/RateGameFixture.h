/*
 * Lets a test play the rate-game pop-up like a user and read back the star colours, the opened
 * links and the saved preferences. SetUp registers the level, and StartApp or NextLevel then loads
 * it and so runs BuildLevel. A test changes the settings before such a load, because BuildLevel
 * copies them into the new components. The part pointers are replaced at the same moment, so they
 * must be read again after a load.
 */
#pragma once
// App runs of a "Level" scene holding the rate-game module, its pop-up (five stars, a rate and a
// close button) and the manager, against a fresh data folder, with links caught by a recording
// opener. Every load of the scene is one level start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferencesStore.h"
#include "engine/platform/Device.h"
#include "services/GameTimeHold.h"
#include "services/rategame/RateGame.h"
#include "services/rategame/RateGameManager.h"
#include "services/rategame/RateGameUI.h"
#include "services/rategame/RatingStarUI.h"

namespace RateGameTesting {

using Corvane::RateGame::RateGame;
using Corvane::RateGame::UI::RateGameUI;
using Corvane::RateGame::UI::RatingStarUI;

inline constexpr Engine::Color Lit = Engine::Color::Yellow();
inline constexpr Engine::Color Unlit = Engine::Color::Gray();
inline constexpr const char* BundleId = "com.example.delvon";
inline constexpr const char* MailLink = "mailto:feedback@example.com";
inline constexpr const char* FormLink = "https://forms.example.com/delvon";

// The scene's settings.
struct LevelSettings {
  // Copied to the manager at each level load; changing it while a level is running has no effect
  // on that level.
  int levelInterval = 0;
  int ratingTreshold = 3;
  bool googleDocsFeedback = false;
};

class RateGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-rate");
    ASSERT_FALSE(folder.empty());
    // Links end up in a list in the order they were asked for, and the caller is told that the
    // opening worked. The opener refers to this fixture, so TearDown must take it out before the
    // fixture is gone.
    Engine::Device::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    RateGame::RegisterHooks();
    RateGameManager::RegisterHooks();
    Delvon::Services::GameTimeHold::RegisterHooks();
    Engine::SceneManager::Register(0, "Level", [this](Engine::Scene&) { BuildLevel(); });
  }

  void TearDown() override {
    host.reset();  // quits while the folder is still there
    Engine::PreferencesStore::Reload();
    Engine::Device::SetUrlOpener(nullptr);
    Engine::DataFolder::Reset();
    DelvonTesting::RemoveFolder(folder);
  }

  // Starts an app run (quitting one still going) and lets the first level start settle. The
  // preferences are read from disk afresh, as by a new process.
  void StartApp() {
    // The old run has to end before the reload, because ending it may still write preferences that
    // the new run should read.
    QuitApp();
    Engine::PreferencesStore::Reload();
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start(0));
    // StartApp and NextLevel both add to this count and neither resets it, so it runs on across
    // several app runs in one test.
    ++levelStarts;
    host->Frames(3);
  }

  void QuitApp() { host.reset(); }

  // The next level start: the scene is loaded again.
  void NextLevel() {
    // Afterwards the pointers lead to the new level's parts; a button or star kept from before the
    // call belongs to the old one.
    Engine::SceneManager::LoadScene(0);
    host->Frame();
    ++levelStarts;
    host->Frames(3);
  }

  // Goes through the button's pointer handler, as a press does, and does not raise its click event
  // directly.
  static void Click(Engine::Button* button) { button->OnPointerClick(Engine::PointerEventData{}); }
  // Stars count from 0, so ChooseStar(3) presses the fourth. A level must be loaded and the index
  // must be below the number of stars.
  void ChooseStar(int index) { Click(stars[static_cast<size_t>(index)]->GetButton()); }
  void Rate() { Click(rateButton); }
  void CloseWithoutRating() { Click(closeButton); }
  bool PopUpShown() const { return popUp->IsEnabled(); }

  std::vector<Engine::Color> StarColors() const {
    std::vector<Engine::Color> colors;
    for (const RatingStarUI* star : stars) colors.push_back(star->attachedImage->color);
    return colors;
  }
  // The expected colours for comparing with StarColors: Colors(3) is three lit and then two unlit.
  // The argument must lie between 0 and 5, since a larger one would write past the end of the
  // list.
  static std::vector<Engine::Color> Colors(int lit) {
    std::vector<Engine::Color> colors(5, Unlit);
    for (int i = 0; i < lit; ++i) colors[static_cast<size_t>(i)] = Lit;
    return colors;
  }

  std::filesystem::path PreferencesFile() const { return folder / "preferences.json"; }
  // Reads what is on disk now, not what a running app holds in memory. A missing file gives an
  // empty text.
  std::string PreferencesText() const {
    std::ifstream stream(PreferencesFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }
  // Between runs only.
  void WritePreferences(const std::string& text) const {
    // This marks the test as failed but does not stop it, so the file is still written.
    if (host) ADD_FAILURE() << "WritePreferences while an app run is going";
    std::ofstream(PreferencesFile(), std::ios::binary) << text;
  }

  LevelSettings settings;
  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  std::vector<std::string> opened;
  int levelStarts = 0;

  // The current level's parts.
  RateGame* rateGame = nullptr;
  RateGameUI* ui = nullptr;
  RateGameManager* manager = nullptr;
  Engine::Canvas* popUp = nullptr;
  Engine::Button* rateButton = nullptr;
  Engine::Button* closeButton = nullptr;
  std::vector<RatingStarUI*> stars;

 private:
  static Engine::Button* AddButton(const std::string& name, Engine::Node* parent) {
    Engine::Node* node = Engine::Node::Create(name, parent);
    node->AddComponent<Engine::RectTransform>();
    node->AddComponent<Engine::Image>();
    return node->AddComponent<Engine::Button>();
  }

  // Runs at each load of the level. The links and the bundle id are the same for all levels; the
  // threshold, the feedback choice and the interval come from the settings.
  void BuildLevel() {
    Engine::Node* module = Engine::Node::Create("RateGame");
    rateGame = module->AddComponent<RateGame>();
    rateGame->ratingTreshold = settings.ratingTreshold;
    rateGame->playStoreBundleID = BundleId;
    rateGame->googleDocsFeedback = settings.googleDocsFeedback;
    rateGame->emailFeedBackUrl = MailLink;
    rateGame->docksFeedBackUrl = FormLink;

    Engine::Node* screen = Engine::Node::Create("Screen");
    screen->AddComponent<Engine::RectTransform>();
    screen->AddComponent<Engine::Canvas>();
    Engine::Node* window = Engine::Node::Create("RatePopUp", screen);
    window->AddComponent<Engine::RectTransform>();
    popUp = window->AddComponent<Engine::Canvas>();
    Engine::Node* row = Engine::Node::Create("Stars", window);
    row->AddComponent<Engine::RectTransform>();
    // Without this a second level would leave ten entries, the first five from the old level, and
    // ChooseStar would press one of those.
    stars.clear();
    for (int i = 0; i < RateGameUI::starCount; ++i) {
      Engine::Button* button = AddButton("Star" + std::to_string(i), row);
      auto* star = button->GetNode().AddComponent<RatingStarUI>();
      star->attachedButton = button;
      // The star colours the image on its own button's node, and StarColors reads that same image.
      star->attachedImage = button->GetNode().GetComponent<Engine::Image>();
      stars.push_back(star);
    }
    rateButton = AddButton("Rate", window);
    closeButton = AddButton("Close", window);
    // The pop-up's script sits on the window node beside the canvas that PopUpShown looks at, and
    // it is given the row of stars already built.
    ui = window->AddComponent<RateGameUI>();
    ui->starContainer = row;
    ui->attachedCanvas = popUp;
    ui->rateGameButton = rateButton;
    ui->closeButton = closeButton;
    // The same two constants are used for the expected lists in Colors, so the comparison holds if
    // their values are changed.
    ui->enabledColor = Lit;
    ui->disabledColor = Unlit;

    manager = Engine::Node::Create("RateGameManager")->AddComponent<RateGameManager>();
    manager->levelInterval = settings.levelInterval;
  }
};

}  // namespace RateGameTesting

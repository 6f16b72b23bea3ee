// Live tuning: while the level asset is watched (the window), a level start reads the file again
// when it changed; a bad or missing file keeps the last good values, says so once in the log and
// on screen at the level start, and nothing else changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/Assets.h"
#include "engine/io/HostileFiles.h"
#include "engine/io/WallClock.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/TestingOverlay.h"
#include "player/PlayerMovement.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "ui/hud/HudNoticeUI.h"

namespace {

using Corvane::Players::PlayerMovement;
using Delvon::Digging::DiggingSpotDetector;
using Delvon::Scenes::CurrentLevel;
using Delvon::Scenes::LevelAssets;

class LevelAssetReload : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped = nlohmann::json::parse(Engine::Testing::ReadBytes(Engine::Assets::Folder() / LevelAssets::FileName));
    assets = DelvonTesting::MakeTempFolder("delvon-live-assets");
    data = DelvonTesting::MakeTempFolder("delvon-live-data");
    ASSERT_FALSE(assets.empty() || data.empty());
    Engine::Assets::SetFolder(assets);
    Engine::Testing::WriteBytes(data / "preferences.json",
                                R"({"PrivacyPolicySave": "{\"PrivacyPolicyAccepted\":true}"})");
    Delvon::RegisterGame();
    Engine::Random::InitState(2);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
  }
  void TearDown() override {
    host.reset();
    Engine::WallClock::ResetSource();
    Engine::Assets::SetFolder({});
    DelvonTesting::RemoveFolder(assets);
    DelvonTesting::RemoveFolder(data);
  }

 public:  // the cases' edits use them
  std::filesystem::path File() const { return assets / LevelAssets::FileName; }
  void Write(const std::string& text) const { Engine::Testing::WriteBytes(File(), text); }
  // The shipped asset with the level lasting `seconds`.
  std::string Lasting(float seconds) const {
    nlohmann::json text = shipped;
    text["Timer"]["Duration"] = seconds;
    return text.dump(2);
  }

 protected:
  // The window's start: the asset read, then watched, the first level built.
  void Start(bool watch = true) {
    Write(Lasting(90));
    std::string error;
    ASSERT_TRUE(LevelAssets::Load(&error)) << error;
    LevelAssets::WatchFile(watch);
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = data});
    ASSERT_TRUE(host->Start());
    host->Frame();
  }
  // RESET, as the level's overlay and the console's "RESET LEVEL" do.
  void Reset() {
    Delvon::Digging::TestingOverlay::ReLoadScene();
    host->Frames(2);
  }

  static float LevelDuration() { return CurrentLevel().timer->defaultDuration; }
  static HudNoticeUI* Notice() {
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
      const auto found = scene.Root(i)->GetComponentsInChildren<HudNoticeUI>();
      if (!found.empty()) return found.front();
    }
    return nullptr;
  }
  // The notice on screen at this level's start; nothing when none shows.
  static std::optional<std::string> NoticeShown() {
    const HudNoticeUI* notice = Notice();
    if (!notice || !notice->IsShowing() || !notice->shown->IsActiveInHierarchy()) return std::nullopt;
    return notice->text->text;
  }
  static int ErrorLines(const Engine::LogCapture& log) {
    int count = 0;
    for (const Engine::LogLine& line : log.Lines())
      if (line.level == Engine::LogLevel::Error) ++count;
    return count;
  }
  static bool MentionsTheFile(const Engine::LogCapture& log) {
    for (const Engine::LogLine& line : log.Lines())
      if (line.text.find(LevelAssets::FileName) != std::string::npos) return true;
    return false;
  }

  nlohmann::json shipped;
  std::filesystem::path assets;
  std::filesystem::path data;
  std::optional<Engine::HeadlessHost> host;
};

TEST_F(LevelAssetReload, ALevelStartPlaysWhatTheFileHoldsAndKeepsTheLastGoodValuesOfABadOne) {
  struct Case {
    const char* name;
    std::function<void(LevelAssetReload&)> edit;  // done while the level plays
    float duration;          // of the level that starts next
    bool refused;            // one error line, and the notice says why
    const char* noticeHas;   // in the notice, when one shows
  };
  const std::vector<Case> cases = {
      {"unchanged", [](LevelAssetReload&) {}, 90, false, nullptr},
      {"saved again as it was", [](LevelAssetReload& t) { t.Write(t.Lasting(90)); }, 90, false, nullptr},
      {"changed", [](LevelAssetReload& t) { t.Write(t.Lasting(42)); }, 42, false, "read again"},
      {"malformed", [](LevelAssetReload& t) { t.Write(R"({"Timer": {"Duration": 42)"); }, 90, true, "level.json: "},
      {"out of range", [](LevelAssetReload& t) { t.Write(t.Lasting(1e9f)); }, 90, true, "'Timer.Duration'"},
      {"deleted", [](LevelAssetReload& t) { std::filesystem::remove(t.File()); }, 90, true, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    ASSERT_EQ(LevelDuration(), 90);
    c.edit(*this);
    host->Frames(3);
    EXPECT_EQ(LevelDuration(), 90) << "the level in play changed";
    Engine::LogCapture log;
    Reset();
    EXPECT_EQ(LevelDuration(), c.duration);
    EXPECT_EQ(LevelAssets::Current().Timer.Duration, c.duration);
    EXPECT_EQ(ErrorLines(log), c.refused ? 1 : 0);
    const std::optional<std::string> notice = NoticeShown();
    if (!c.noticeHas) {
      EXPECT_FALSE(MentionsTheFile(log)) << "an unchanged file was read in again";
      EXPECT_EQ(notice, std::nullopt);
    } else {
      ASSERT_TRUE(notice.has_value());
      EXPECT_NE(notice->find(c.noticeHas), std::string::npos) << *notice;
      EXPECT_EQ(notice->find(assets.string()), std::string::npos) << "the screen names the folder: " << *notice;
    }
    if (c.refused) {
      EXPECT_NE(notice->find("last good values"), std::string::npos) << *notice;
      // The same bad file at the next start: said on screen again, not logged again.
      Reset();
      EXPECT_EQ(ErrorLines(log), 1);
      EXPECT_TRUE(NoticeShown().has_value());
      EXPECT_EQ(LevelDuration(), 90);
      // Mended, it plays from the next start.
      Write(Lasting(30));
      Reset();
      EXPECT_EQ(LevelDuration(), 30);
      EXPECT_EQ(ErrorLines(log), 1);
    }
    host.reset();
  }
}

TEST_F(LevelAssetReload, TheNoticeGoesAfterAFewSecondsAndTheNextLevelShowsNone) {
  Start();
  Write(Lasting(42));
  Reset();
  ASSERT_TRUE(NoticeShown().has_value());
  const float seconds = Notice()->duration;
  EXPECT_TRUE(host->RunUntil([] { return !NoticeShown(); }, static_cast<int>(seconds * 60) + 120));
  Reset();
  EXPECT_EQ(NoticeShown(), std::nullopt);
}

// The walking speeds and detector distances are shared by every level and tuned live from the
// console: read again from the file, they wait for the next start, and the notice says so.
TEST_F(LevelAssetReload, TheSharedSpeedsAndDistancesKeepTheConsolesValuesAndTheNoticeSaysSo) {
  Start();
  PlayerMovement::maxMovementSpeed = 12;  // tuned live from the console
  const float range = DiggingSpotDetector::customMaxDistance;
  nlohmann::json text = shipped;
  text["Timer"]["Duration"] = 42;
  Write(text.dump(2));
  Reset();
  ASSERT_TRUE(NoticeShown().has_value());
  EXPECT_EQ(NoticeShown()->find("next start"), std::string::npos) << "the file changed no shared value";

  text["Movement"]["Speed"] = 7.5;
  text["Detector"]["MaxDistance"] = range + 1;
  Write(text.dump(2));
  Reset();
  EXPECT_EQ(LevelDuration(), 42);
  EXPECT_EQ(PlayerMovement::maxMovementSpeed, 12.0f);
  EXPECT_EQ(DiggingSpotDetector::customMaxDistance, range);
  ASSERT_TRUE(NoticeShown().has_value());
  EXPECT_NE(NoticeShown()->find("next start"), std::string::npos) << *NoticeShown();
}

TEST_F(LevelAssetReload, UnwatchedTheFileIsReadOnceARun) {
  Start(/*watch=*/false);
  Engine::LogCapture log;
  Write("not json");
  Reset();
  Write(Lasting(42));
  Reset();
  EXPECT_EQ(LevelDuration(), 90);
  EXPECT_FALSE(MentionsTheFile(log));
  EXPECT_EQ(NoticeShown(), std::nullopt);
}

}  // namespace

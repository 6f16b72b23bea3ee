// The real Level built from the shipped asset, and autopilot levels played on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/Assets.h"
#include "engine/io/HostileFiles.h"
#include "engine/io/WallClock.h"
#include "engine/physics/GroundCollider.h"
#include "engine/visual/Animator.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/PlayerEnergyDrainer.h"
#include "game/state/PlayerTreasure.h"
#include "game/treasures/TreasureFountain.h"
#include "game/treasures/TreasureGenerator.h"
#include "generation/IslandGenerator.h"
#include "input/JoystickMovement.h"
#include "player/PlayerMovement.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"

namespace {

using Delvon::Digging::DiggingSpots;
using Delvon::Scenes::AutoplaySession;
using Delvon::Scenes::LevelResult;

// Runs the level headlessly from start to finish and feeds its asset loader good, extreme and
// broken files. The first fixture gives each test a temporary data folder and reloads the asset;
// its tests then start a host and either inspect the built level or let an autoplay session play
// it and check the returned results. The second fixture points the asset folder at a temporary
// level.json, rewritten from the shipped one for each case. The current asset, asset folder,
// random state, wall clock and shared speeds are process-wide, so a test sets them before the step
// that reads them, and the asset folder is put back afterwards.
class LevelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-level");
    ASSERT_FALSE(folder.empty());
    std::string error;
    // Loading again for each test also drops whatever an earlier test put in place with Set, such
    // as a one-second timer.
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }

  // One app run: fixed seed and clock, `levels` autoplayed levels, then quit.
  std::vector<LevelResult> Run(int levels) {
    // Seed and clock are set before the host exists, so the whole level build draws on them. Each
    // call starts from the same seed and time, which leaves the saves in the folder as the
    // difference between two runs.
    Engine::Random::InitState(1);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    std::vector<LevelResult> results;
    AcceptedPrivacyPolicyEarlier();
    Engine::HeadlessHost host({.dataFolder = folder});
    EXPECT_TRUE(host.Start());
    AutoplaySession session;
    for (int i = 0; i < levels; ++i) {
      // The session outlives the level but the level's objects do not, so it is attached again
      // after each load.
      session.Attach();
      // The limit counts frames: 60 * 200 = 12,000, or 200 seconds at 60 frames a second. Reaching
      // it yields no result.
      auto result = session.PlayLevel(host, 60 * 200);
      EXPECT_TRUE(result.has_value()) << "level " << i + 1 << " never ended";
      // Stops before the empty result is dereferenced. The caller then gets a shorter vector,
      // which is why callers assert the size before indexing.
      if (!result) break;
      results.push_back(*result);
      Engine::SceneManager::LoadScene(Delvon::Scenes::LevelSceneName);
      // The load takes effect during a frame, so this one puts the new level in place before the
      // next Attach. It also runs after the last level, so the host quits from a freshly loaded
      // one.
      host.Frame();
    }
    // Quitting comes before the clock is reset, so anything done on the way out still sees the
    // fixed time.
    host.Quit();
    Engine::WallClock::ResetSource();
    return results;
  }

  // A player who accepted the privacy policy in an earlier run: levels start without the gate,
  // so the levels played are those of the seed alone.
  void AcceptedPrivacyPolicyEarlier() const {
    // The repeatability test deletes the whole folder between runs, so it may have to be made
    // again here.
    std::filesystem::create_directories(folder);
    // The preference's value is itself JSON text held in a string, hence the escaped inner quotes.
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // host starts.
    std::ofstream(folder / "preferences.json") << R"({"PrivacyPolicySave": "{\"PrivacyPolicyAccepted\":true}"})";
  }

  // The save folder for every host a test starts. Hosts that follow one another in a test share
  // it, which is how a later one finds the earlier one's saves.
  std::filesystem::path folder;
};

TEST_F(LevelScene, SpotsLieOnTheIslandAwayFromTheCharacter) {
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  const auto* ground = Engine::FindComponent<Engine::GroundCollider>();
  const auto* movement = Engine::FindComponent<Corvane::Players::PlayerMovement>();
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(movement, nullptr);
  const Engine::Vector3 start = movement->GetNode().Position();
  EXPECT_TRUE(ground->area.IsLandAt(start));

  const auto& asset = Delvon::Scenes::LevelAssets::Current();
  const int count = DiggingSpots::GetDiggingSpotCount();
  EXPECT_GT(count, 0);
  // MaxSpots is a ceiling, not a target: a level may hold fewer.
  EXPECT_LE(count, asset.Spots.MaxSpots);
  for (int i = 0; i < count; ++i) {
    const Engine::Vector3 spot = DiggingSpots::GetDiggingSpot(i)->GetNode().Position();
    EXPECT_TRUE(ground->area.IsLandAt(spot)) << spot.x << "," << spot.z;
    // The 0.4 is slack on the exclusion distance: with an exclusion of 5, a spot 4.7 away passes
    // and one 4.5 away fails.
    EXPECT_GE(Engine::Vector3::Distance(spot, start), asset.Spots.StartExclusion - 0.4f);
    EXPECT_FLOAT_EQ(DiggingSpots::GetDiggingSpot(i)->Depth, asset.Spots.Depth);
  }
}

TEST_F(LevelScene, TheLevelRigHoldsEveryPieceWhileTheLevelLivesAndNothingAfter) {
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  // This reference is kept across the scene change below, so the same rig is read both while the
  // level lives and after it has gone.
  const Delvon::Scenes::LevelRig& level = Delvon::Scenes::CurrentLevel();
  EXPECT_TRUE(level.island && level.ground && level.movement && level.animator && level.spots && level.detector &&
              level.digging && level.drainer && level.fountain && level.generator && level.timer && level.joystick);
  // The rig is what the scene was wired with.
  EXPECT_EQ(level.detector->digging, level.digging.TryGet());
  EXPECT_EQ(level.generator->treasureFountain, level.fountain.TryGet());
  EXPECT_EQ(level.timer->diggingSpotDetector, level.detector.TryGet());
  // Digging has to sit on the character's own node, beside PlayerMovement; being somewhere in the
  // scene is not enough.
  EXPECT_EQ(level.movement->GetNode().GetComponent<Delvon::Digging::Digging>(), level.digging.TryGet());
  // A scene that builds nothing, so loading it removes the level without putting another rig in
  // its place.
  Engine::SceneManager::Register(1, "Elsewhere", [](Engine::Scene&) {});
  Engine::SceneManager::LoadScene("Elsewhere");
  host.Frame();
  // The handles must turn empty by themselves once their objects are gone, so that code testing
  // them does not follow a dead pointer.
  EXPECT_FALSE(level.island || level.movement || level.digging || level.timer || level.joystick);
}

// Plays two levels, wipes the saves and plays them again for an exact match, then plays one more
// on top of the saves left behind.
TEST_F(LevelScene, AutoplayedLevelsAreRepeatableAndPayIntoTheWallet) {
  const std::vector<LevelResult> first = Run(2);
  ASSERT_EQ(first.size(), 2u);
  for (const LevelResult& r : first) {
    EXPECT_TRUE(r.end == "all_dug" || r.end == "time_up" || r.end == "out_of_energy") << r.end;
    EXPECT_GT(r.spotsDug, 0) << r.ToJson();
  }
  EXPECT_GT(first[0].coins, 0);
  for (const LevelResult& r : first) std::printf("%s\n", r.ToJson().c_str());
  // Lifetime coins may stay level but must not fall from one level to the next.
  EXPECT_GE(first[1].lifetimeCoins, first[0].lifetimeCoins);

  // The same seed and clock replay the same levels; the records of the first run are read back.
  std::filesystem::remove_all(folder);
  // With the folder wiped, this run starts without saves just as the first did. Coins left over
  // from the first run would change the figures compared below.
  const std::vector<LevelResult> again = Run(2);
  ASSERT_EQ(again.size(), 2u);
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].ToJson(), first[i].ToJson());

  // No wipe this time: the saves are those of the replay, which matched the first run, so the
  // first run's last total is the floor for this one.
  const std::vector<LevelResult> next = Run(1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_GE(next[0].lifetimeCoins, first[1].lifetimeCoins) << "coins carried over from the saved run";
}

// The speeds and the detector distance are static values filled from the asset when a run starts.
// A later level load in the same run must leave them alone, or live tuning would be lost at each
// new level.
TEST_F(LevelScene, SharedSpeedsAndDistancesComeFromTheAssetOnceARun) {
  using Corvane::Players::PlayerMovement;
  using Delvon::Digging::DiggingSpotDetector;
  // A copy is edited and handed back through Set before the host starts, since the start is what
  // carries these values into the statics.
  Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  asset.Movement.Speed = 7;
  asset.Movement.ProximitySpeed = 3;
  asset.Detector.MaxDistance = 6;
  Delvon::Scenes::LevelAssets::Set(asset);
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  host.Frame();
  EXPECT_EQ(PlayerMovement::maxMovementSpeed, 7.0f);
  EXPECT_EQ(PlayerMovement::customProximitySpeed, 3.0f);
  EXPECT_EQ(DiggingSpotDetector::customMaxDistance, 6.0f);

  // Tuned live (the tuning console writes them), they stay through the next level's load.
  PlayerMovement::maxMovementSpeed = 12;
  PlayerMovement::customProximitySpeed = 2;
  DiggingSpotDetector::customMaxDistance = 9;
  Engine::SceneManager::LoadScene(Delvon::Scenes::LevelSceneName);
  // Covers the load and a frame after it, so a new level that rewrote the statics would be caught.
  host.Frames(2);
  EXPECT_EQ(PlayerMovement::maxMovementSpeed, 12.0f);
  EXPECT_EQ(PlayerMovement::customProximitySpeed, 2.0f);
  EXPECT_EQ(DiggingSpotDetector::customMaxDistance, 9.0f);
}

TEST_F(LevelScene, AnIslandWithNoRoomForASpotIsAFinishedLevelAtOnce) {
  Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  // An exclusion radius far wider than the island rules out every position, so the level is built
  // with no spots.
  asset.Spots.StartExclusion = 1000;
  Delvon::Scenes::LevelAssets::Set(asset);
  const std::vector<LevelResult> results = Run(1);
  ASSERT_EQ(results.size(), 1u);
  const LevelResult& r = results[0];
  EXPECT_EQ(r.end, "all_dug") << r.ToJson();
  EXPECT_EQ(r.spotsTotal, 0);
  EXPECT_EQ(r.coins, 0);
  EXPECT_EQ(r.islandLevel, 0) << "nothing was dug, so no island is won";
  // The match is exact: the level has to end before the countdown takes anything off.
  EXPECT_EQ(r.timeRemaining, asset.Timer.Duration);
  EXPECT_LE(r.frames, 3);
}

// Long enough away for the welcome-back window: it stands over the end screen of a level that
// was over at once, and is claimed before the end screen is played.
TEST_F(LevelScene, AnIslandWithNoRoomForASpotAfterLongAwayIsPlayedThroughItsScreens) {
  AcceptedPrivacyPolicyEarlier();
  const int64_t start = *Engine::WallClock::ParseIso("2026-06-01T10:00:00");
  {
    // This first run exists to leave a start time in the folder. Its block destroys the host
    // before the asset and the clock change and a second host opens the same folder.
    Engine::WallClock::StartAt(start);
    Engine::HeadlessHost host({.dataFolder = folder});
    ASSERT_TRUE(host.Start());
    host.Quit();  // the first start set the offline reward's clock
  }
  Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  asset.Spots.StartExclusion = 1000;
  Delvon::Scenes::LevelAssets::Set(asset);
  // 10 * 3600 seconds turned into clock ticks. The clock moves before the second host starts, so
  // that start sees ten hours of absence.
  Engine::WallClock::StartAt(start + 10 * 3600 * Engine::WallClock::TicksPerSecond);
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  AutoplaySession session;
  // Makes PlayLevel carry on after the level has ended, through the welcome-back window and the
  // end screen to the continue button.
  session.throughEndScreen = true;
  session.Attach();
  const auto result = session.PlayLevel(host, 60 * 200);
  ASSERT_TRUE(result);
  EXPECT_TRUE(session.LeftThroughContinue()) << result->ToJson();
  EXPECT_EQ(result->spotsTotal, 0);
  EXPECT_EQ(result->offlineClaimed, 450) << "10 hours at offline level 0";
  EXPECT_EQ(result->endScreenReason, "all_dug");
  host.Quit();
  Engine::WallClock::ResetSource();
}

// A level whose time runs out while the autopilot's finger drags the joystick: the next level,
// loaded straight away, is played from its first frames.
TEST_F(LevelScene, ALevelLeftWhileWalkingLeavesTheNextLevelItsJoystick) {
  using Corvane::Players::PlayerMovement;
  Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  asset.Timer.Duration = 1;
  Delvon::Scenes::LevelAssets::Set(asset);
  AcceptedPrivacyPolicyEarlier();
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  // Too slow to reach a spot within the second: the finger is down as the time runs out.
  PlayerMovement::maxMovementSpeed = PlayerMovement::customProximitySpeed = 0.5f;
  AutoplaySession session;
  session.Attach();
  const auto first = session.PlayLevel(host, 600);
  ASSERT_TRUE(first.has_value());
  ASSERT_EQ(first->end, "time_up");
  // Confirms the setup: with no spot reached, the character was still on its way when the time ran
  // out.
  ASSERT_EQ(first->spotsDug, 0);

  // Loading a level does not refill these statics within a run, so the crawling speed set above
  // would stay. They are restored by hand before the next level.
  PlayerMovement::maxMovementSpeed = asset.Movement.Speed;
  PlayerMovement::customProximitySpeed = asset.Movement.ProximitySpeed;
  Engine::SceneManager::LoadScene(Delvon::Scenes::LevelSceneName);
  host.Frame();
  session.Attach();
  const auto* movement = Delvon::Scenes::CurrentLevel().movement.TryGet();
  ASSERT_NE(movement, nullptr);
  const Engine::Vector3 start = movement->GetNode().Position();
  // Steps the session by hand, in its required order around each frame, because PlayLevel would
  // run on to the level's end. Thirty frames are half a second, inside the one-second timer that
  // still applies.
  for (int frame = 0; frame < 30; ++frame) {
    session.BeforeFrame();
    host.Frame();
    session.AfterFrame();
  }
  // At the crawling speed of 0.5, half a second covers only about 0.25, so passing 0.5 needs both
  // the restored speed and a working joystick.
  EXPECT_GT(Engine::Vector3::Distance(movement->GetNode().Position(), start), 0.5f) << "the character never set off";
}

TEST(LevelAssetsFile, MalformedAssetNamesTheFileAndField) {
  const auto dir = DelvonTesting::MakeTempFolder("delvon-bad-assets");
  ASSERT_FALSE(dir.empty());
  {
    std::ofstream out(dir / "level.json");
    // Timer.Duration holds text and every other section is absent. The message checked below has
    // to name Spots, one of the absent sections.
    out << R"({"Timer": {"Duration": "long"}})";
  }
  Engine::Assets::SetFolder(dir);
  std::string error;
  EXPECT_FALSE(Delvon::Scenes::LevelAssets::Load(&error));
  EXPECT_NE(error.find("level.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Spots"), std::string::npos) << error;
  // An empty path returns to the default asset folder. The setting is global, so leaving it would
  // send later tests to a deleted folder.
  Engine::Assets::SetFolder({});
  DelvonTesting::RemoveFolder(dir);
}

// --- The level asset against hostile and out-of-range files -------------------------------

// Calls `visit(path, field)` for every field of `T` that is not a record, nested ones by their
// dotted path ("Timer.Duration").
template <typename T, typename Visit>
void ForEachLeaf(const std::string& prefix, Visit& visit);

// One half of a mutual recursion with ForEachLeaf: a record is opened and walked, anything else
// goes to the visitor. The forward declaration above lets the two refer to each other.
template <typename Owner, typename Member, typename Visit>
void VisitField(const std::string& prefix, const Engine::FieldInfo<Owner, Member>& field, Visit& visit) {
  // At the top level the prefix is empty and the path is just "Timer"; one level down, "Timer" and
  // "Duration" join into "Timer.Duration".
  const std::string path = prefix.empty() ? std::string(field.name) : prefix + "." + std::string(field.name);
  // The choice is made at compile time because a plain member type has no Fields() to walk, so the
  // other branch must not be compiled for it.
  if constexpr (Engine::Record<Member>) {
    ForEachLeaf<Member>(path, visit);
  } else {
    visit(path, field);
  }
}

template <typename T, typename Visit>
void ForEachLeaf(const std::string& prefix, Visit& visit) {
  // Each field descriptor has its own type, so a loop cannot run over them. The tuple is unpacked
  // and the comma fold visits the fields in declared order, with one visitor passed by reference
  // so its captured state carries through.
  std::apply([&](const auto&... field) { (VisitField(prefix, field, visit), ...); }, T::Fields());
}

// "Timer.Duration" becomes "/Timer/Duration", which addresses the nested member. This relies on
// member names that contain neither a dot nor a slash.
nlohmann::json::json_pointer PointerTo(const std::string& path) {
  std::string pointer = "/" + path;
  std::replace(pointer.begin(), pointer.end(), '.', '/');
  return nlohmann::json::json_pointer(pointer);
}

// Keeps the shipped asset as parsed JSON and redirects the loader to a temporary folder, so a test
// can change one field of a valid file and load the result. The shipped folder must be read before
// the redirect, as afterwards Folder() would give the temporary one.
class LevelAssetFile : public ::testing::Test {
 protected:
  void SetUp() override {
    shippedFolder = Engine::Assets::Folder();
    shipped = nlohmann::json::parse(Engine::Testing::ReadBytes(shippedFolder / "level.json"));
    dir = DelvonTesting::MakeTempFolder("delvon-assets");
    ASSERT_FALSE(dir.empty());
    Engine::Assets::SetFolder(dir);
  }
  void TearDown() override {
    Engine::Assets::SetFolder({});
    DelvonTesting::RemoveFolder(dir);
  }
  std::filesystem::path File() const { return dir / "level.json"; }
  void Write(const nlohmann::json& value) const { Engine::Testing::WriteBytes(File(), value.dump(2)); }

  std::filesystem::path shippedFolder;
  nlohmann::json shipped;
  std::filesystem::path dir;
};

TEST_F(LevelAssetFile, TheShippedAssetIsInsideEveryRange) {
  // Undoes the fixture's redirect, so this load reads the real file.
  Engine::Assets::SetFolder({});
  std::string error;
  EXPECT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
}

TEST_F(LevelAssetFile, EveryNumberHasARangeWhoseEndsLoadAndWhoseOutsideIsRefused) {
  int numbers = 0;
  // Called once for each leaf field. A failed ASSERT in here leaves only this call, so the
  // remaining fields are still checked.
  auto check = [&](const std::string& path, const auto& field) {
    using Range = std::remove_cvref_t<decltype(field.range)>;
    if constexpr (std::is_same_v<Range, Engine::NoRange>) {
      return;
    } else {
      SCOPED_TRACE(path);
      ++numbers;
      const auto range = field.range;
      ASSERT_TRUE(range.declared) << path << " declares no range";
      using N = decltype(range.min);
      // Each value is paired with whether the load should accept it. Both ends belong to the
      // range.
      std::vector<std::pair<nlohmann::json, bool>> values = {{range.min, true}, {range.max, true}};
      if constexpr (std::is_integral_v<N>) {
        // Whole numbers are tried one step outside: a range of 0 to 10 gives -1 and 11. Widening
        // to 64 bits keeps the step from overflowing, and an end already at the type's limit is
        // skipped.
        if (range.min > std::numeric_limits<N>::min()) values.push_back({static_cast<std::int64_t>(range.min) - 1, false});
        if (range.max < std::numeric_limits<N>::max()) values.push_back({static_cast<std::int64_t>(range.max) + 1, false});
      } else {
        const double min = range.min;
        const double max = range.max;
        // The step is one percent plus 0.01, enough to survive rounding on large values and still
        // not zero at zero: a range of 0 to 100 tries -0.01 and 101.01.
        values.push_back({min - (std::abs(min) * 0.01 + 0.01), false});
        values.push_back({max + (std::abs(max) * 0.01 + 0.01), false});
        values.push_back({-1e30, false});
        values.push_back({1e30, false});
      }
      for (const auto& [value, loads] : values) {
        SCOPED_TRACE(value.dump());
        nlohmann::json text = shipped;
        text[PointerTo(path)] = value;
        Write(text);
        // Replaces the current asset with a default one, so no case starts from what the previous
        // case loaded.
        Delvon::Scenes::LevelAssets::Set(Delvon::Scenes::LevelAsset{});
        std::string error;
        EXPECT_EQ(Delvon::Scenes::LevelAssets::Load(&error), loads) << error;
        if (loads) continue;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        const std::string expected = File().string() + ": member '" + path + "' is ";
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file and the member.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
        EXPECT_NE(error.find(", not " + std::string(std::is_integral_v<N> ? "an int" : "a number") + " from "),
                  std::string::npos)
            << error;
      }
    }
  };
  ForEachLeaf<Delvon::Scenes::LevelAsset>("", check);
  // Pins the number of ranged fields, so it must change when one is added or removed. It also
  // fails if the walk skips fields.
  EXPECT_EQ(numbers, 41);
}

TEST_F(LevelAssetFile, HostileFilesFailWithOneLineNamingTheFileAndTheField) {
  // The quotes are part of the marker, so replacing it removes them too. The raw text put in its
  // place can then be any JSON value, or something that is not JSON at all.
  const std::string marker = "\"@@VALUE@@\"";
  nlohmann::json withMarker = shipped;
  withMarker["Timer"]["Duration"] = "@@VALUE@@";
  const std::string pattern = withMarker.dump(2);
  const auto cases = Engine::Testing::HostileCases(
      [&](const std::string& value) {
        std::string text = pattern;
        text.replace(text.find(marker), marker.size(), value);
        return text;
      },
      "Timer.Duration", File());
  // A copy rather than a reference, so it still holds the old values if a failed load were to
  // alter the current asset.
  const Delvon::Scenes::LevelAsset before = Delvon::Scenes::LevelAssets::Current();
  for (const Engine::Testing::HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Testing::EmptyFolder(dir);
    c.Plant(File());
    // Set up after the file is planted and before the load. Opening a FIFO that has no writer can
    // block forever, and the check below demands that the load finished without being released.
    const Engine::Testing::FifoUnblocker unblocker(File());
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Delvon::Scenes::LevelAssets::Load(&error));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the load waited on the file";
    EXPECT_FALSE(unblocker.Unblocked());
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_EQ(error.rfind(File().string() + ": ", 0), 0u) << error;
    // Cases without a member go wrong for the file as a whole, so only the file name is required
    // of their message.
    if (!c.member.empty()) {
      EXPECT_NE(error.find("member 'Timer.Duration'"), std::string::npos) << error;
    }
    EXPECT_EQ(Delvon::Scenes::LevelAssets::Current().Timer.Duration, before.Timer.Duration);
    EXPECT_TRUE(c.IsPlantedAt(File())) << "an asset is only read, never moved";
  }
}

// The ends of every range are levels the game can build and play.
TEST_F(LevelAssetFile, TheEndsOfEveryRangeStartAndPlay) {
  enum class Ends { Minimum, Maximum, Heaviest };
  for (const Ends ends : {Ends::Minimum, Ends::Maximum, Ends::Heaviest}) {
    SCOPED_TRACE(ends == Ends::Minimum   ? "every value at its minimum"
                 : ends == Ends::Maximum ? "every value at its maximum"
                                         : "the largest island with the densest spots");
    nlohmann::json text = shipped;
    auto set = [&](const std::string& path, const auto& field) {
      using Range = std::remove_cvref_t<decltype(field.range)>;
      if constexpr (!std::is_same_v<Range, Engine::NoRange>) {
        // Heaviest takes the maximum here as well; the block below then overrides the few fields
        // where the maximum would mean fewer spots.
        text[PointerTo(path)] = ends == Ends::Minimum ? field.range.min : field.range.max;
      }
    };
    ForEachLeaf<Delvon::Scenes::LevelAsset>("", set);
    if (ends == Ends::Heaviest) {
      // Most spots to place: the sampler's smallest radius over the largest island, no margins.
      text["Spots"]["Spacing"] = 1;
      text["Spots"]["StartExclusion"] = 0;
      text["Spots"]["AreaMargin"] = 0;
      text["Island"]["OnChance"] = 1;
    }
    Write(text);
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    // The saves get their own folder for each pass, apart from the asset folder, so one extreme's
    // progress does not reach the next.
    const auto folder = DelvonTesting::MakeTempFolder("delvon-level-ends");
    Delvon::RegisterGame();
    Engine::Random::InitState(1);
    const auto start = std::chrono::steady_clock::now();
    {
      Engine::HeadlessHost host({.dataFolder = folder});
      ASSERT_TRUE(host.Start());
      AutoplaySession session;
      session.Attach();
      // Two seconds of play at 60 frames a second: enough to build the level and run it, without
      // waiting for it to end.
      host.Frames(120);
      host.Quit();
    }
    // Real time, covering the host's start, the frames, the quit and the host's destruction, so an
    // extreme that loads but takes far too long to build fails as well.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    DelvonTesting::RemoveFolder(folder);
  }
}

}  // namespace

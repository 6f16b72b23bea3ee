// Hostile files at the paths of every saved record and of the preferences file: whatever is
// there, the game starts with that record's defaults, keeps what was there aside under
// "<name>.damaged-...", logs exactly one error line and plays on.
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/HostileFiles.h"
#include "engine/io/PreferencesStore.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/IslandSeed.h"
#include "game/state/GameStateFixture.h"
#include "game/state/IslandStage.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"

namespace {

using Delvon::Digging::DiggingLevelProgress;
using Delvon::GameData::PlayerTreasure;
using Engine::Testing::EntryKind;
using Engine::Testing::HostileCase;

// Plants one hostile case at a time in the fixture's data folder, starts the app over it, and
// matches the single captured error and the entry moved aside against what was planted. The
// parameterized test runs this once per entry of Records(), where a SavedRecord supplies the
// file's key, the member to spoil, a check on the managers' static getters and whether quitting
// rewrites the file. The last test does the same for the preferences store. Rounds share one
// folder and one host, so each quits its run before the next empties the folder.
struct SavedRecord {
  const char* key;
  const char* member;  // a whole-number member of at least 0, the one the member cases change
  // Called only while a run is going, once after the damaged start and again after the restart.
  std::function<bool()> holdsDefaults;
  bool writtenBack = true;  // the manager saves its record (StageSave is only read)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in SavedRecord's
// namespace; without it a failing parameter prints as raw bytes.
void PrintTo(const SavedRecord& record, std::ostream* out) { *out << record.key; }

const std::vector<SavedRecord>& Records() {
  static const std::vector<SavedRecord> records = {
      {"CoinsSave", "CoinCount",
       [] { return PlayerTreasure::GetCoinCount() == 0 && PlayerTreasure::GetLifetimeCoinCount() == 0; }},
      {"EnergyLevelSave", "EnergyLevel",
       [] {
         // These numbers restate the manager's starting values, so a changed default must be
         // changed here too.
         return EnergyLevel::CurrentEnergyLevel() == 0 && EnergyLevel::EnergyLevelCost() == 150 &&
                EnergyLevel::MaxEnergy() == 200.0f;
       }},
      {"DiggingLevelSave", "Level",
       [] {
         return DiggingLevelProgress::CurrentDiggingLevel() == 0 && DiggingLevelProgress::CurrentDiggingPower() == 1.0f &&
                DiggingLevelProgress::GetDiggingPowerLevel() == 0 &&
                DiggingLevelProgress::GetDiggingPowerLevelUpCost() == 150;
       }},
      {"StageSave", "Stage", [] { return IslandStage::GetStage() == 0; }, false},
      // A fresh draw takes the damaged value's place (the clock and random state stay put here).
      {"IslandSeedSave", "PlayerSeed",
       [] { return Delvon::GameData::IslandSeed::PlayerSeed() == Delvon::GameData::IslandSeed::FreshPlayerSeed(); }},
      {"OfflineRewardSave", "Level",
       [] {
         // First start: the claim time is now, so nothing has accrued.
         return OfflineReward::Level() == 0 && OfflineReward::LevelUpCost() == 150 &&
                OfflineReward::AccumulatedRewards(OfflineReward::TimeSincePreviousClaim()) == 0;
       }},
  };
  return records;
}

class HostileSaveFilesTest : public Delvon::Testing::GameStateTest,
                             public testing::WithParamInterface<SavedRecord> {
 protected:
  // The one entry "<name>.damaged-..." in the folder.
  std::filesystem::path Aside(const std::string& name) const {
    const std::vector<std::string> names = Engine::Testing::NamesStartingWith(folder, name + ".damaged-");
    // ASSERT_ cannot be used in a function that returns a value, so a wrong count is recorded here
    // and an empty path guards front() below.
    EXPECT_EQ(names.size(), 1u) << name;
    return names.empty() ? std::filesystem::path() : folder / names.front();
  }
};

TEST_P(HostileSaveFilesTest, TheGameStartsWithTheDefaultsAndKeepsTheFileAside) {
  const SavedRecord& record = GetParam();
  const std::string member = record.member;
  const std::filesystem::path file = SaveFile(record.key);
  const std::string fileName = file.filename().string();
  // The callback pastes the value in unquoted, so it can be any token: -1 for EnergyLevelSave
  // gives {"EnergyLevel": -1}.
  const auto cases = Engine::Testing::HostileCases(
      [&](const std::string& value) { return "{\"" + member + "\": " + value + "}"; }, member, file);
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An aside entry left from the previous case would make Aside() count two.
    Engine::Testing::EmptyFolder(folder);
    c.Plant(file);
    // Opening a FIFO for reading can block until a writer appears, so this has to exist before the
    // start; the check below expects its help was not needed.
    const Engine::Testing::FifoUnblocker unblocker(file);
    Engine::LogCapture capture;
    // The fixture's wall clock moves only when a test sets it, so elapsed time needs the steady
    // clock.
    const auto start = std::chrono::steady_clock::now();
    StartApp();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the start waited on the file";
    EXPECT_FALSE(unblocker.Unblocked());
    EXPECT_TRUE(record.holdsDefaults());
    // Frames run before the errors are counted, so an error repeated during play would also break
    // the count of one.
    host->Frames(5);

    const std::vector<std::string> errors = capture.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    if (!c.member.empty()) {
      EXPECT_NE(errors[0].find("member '" + c.member + "'"), std::string::npos) << errors[0];
    }
    const std::filesystem::path aside = Aside(fileName);
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
    EXPECT_TRUE(c.IsPlantedAt(aside));

    // The run goes on and saves its own record; the damaged one stays aside.
    QuitApp();
    if (record.writtenBack) {
      struct stat status {};
      // lstat does not follow links, so a symlink still at the path fails the regular-file check
      // even if its target is a regular file.
      ASSERT_EQ(::lstat(file.c_str(), &status), 0);
      EXPECT_TRUE(S_ISREG(status.st_mode));
      // Unparsable text gives a discarded value and a missing file gives null; neither is an
      // object.
      EXPECT_TRUE(ReadSave(record.key).is_object());
    } else {
      // Plain exists() follows links and would report a dangling one as absent.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    }
    EXPECT_TRUE(c.IsPlantedAt(aside));
    // This start reads what the last run saved, or finds no file for StageSave, and must reach the
    // same defaults.
    StartApp();
    EXPECT_TRUE(record.holdsDefaults());
    QuitApp();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRecord, HostileSaveFilesTest, testing::ValuesIn(Records()),
                         [](const testing::TestParamInfo<SavedRecord>& info) { return std::string(info.param.key); });

using HostilePreferencesFileTest = Delvon::Testing::GameStateTest;

TEST_F(HostilePreferencesFileTest, TheStoreStartsEmptyAndKeepsTheFileAside) {
  const std::filesystem::path file = folder / "preferences.json";
  const auto cases = Engine::Testing::HostileCases(
      [](const std::string& value) { return "{\"RateGameSave\": " + value + "}"; }, "RateGameSave", file);
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Testing::EmptyFolder(folder);
    c.Plant(file);
    const Engine::Testing::FifoUnblocker unblocker(file);
    // The store is reached through static calls, so a value from the previous round, such as
    // "fresh", could otherwise still answer.
    Engine::PreferencesStore::Reload();
    Engine::LogCapture capture;
    StartApp();
    // Timed from after the start, unlike the record test, so the limit covers the two lookups.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Engine::PreferencesStore::GetString("RateGameSave"), "");
    // GetString gave an empty string, which a stored empty value would also give; HasKey tells the
    // two apart.
    EXPECT_FALSE(Engine::PreferencesStore::HasKey("RateGameSave"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the read waited on the file";
    EXPECT_FALSE(unblocker.Unblocked());
    host->Frames(5);

    const std::vector<std::string> errors = capture.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    if (!c.member.empty()) {
      EXPECT_NE(errors[0].find("member 'RateGameSave'"), std::string::npos) << errors[0];
    }
    const std::vector<std::string> aside = Engine::Testing::NamesStartingWith(folder, "preferences.json.damaged-");
    // Must stop the test on a mismatch, because aside[0] is read below.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(errors[0].find((folder / aside[0]).string()), std::string::npos) << errors[0];
    EXPECT_TRUE(c.IsPlantedAt(folder / aside[0]));

    // The store works on: a flush writes a fresh file.
    Engine::PreferencesStore::SetString("RateGameSave", "fresh");
    ASSERT_TRUE(Engine::PreferencesStore::Flush());
    // Reloading after the flush makes the next lookup depend on the written file instead of the
    // value just set in memory.
    Engine::PreferencesStore::Reload();
    EXPECT_EQ(Engine::PreferencesStore::GetString("RateGameSave"), "fresh");
    EXPECT_TRUE(c.IsPlantedAt(folder / aside[0]));
    QuitApp();
  }
}

}  // namespace

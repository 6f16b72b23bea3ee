#include "engine/io/PreferencesStore.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/TempDataFolder.h"
#include "engine/io/WallClock.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PreferencesStore;
using Engine::WallClock;

class PreferencesStoreTest : public Engine::Testing::TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    WallClock::SetSource([] { return WallClock::FromDateTime(2026, 6, 1, 23, 59, 58); });
  }
  std::filesystem::path PreferencesFile() const { return folder / "preferences.json"; }
};

TEST_F(PreferencesStoreTest, MissingKeyReadsAsEmptyText) {
  LogCapture capture;
  EXPECT_EQ(PreferencesStore::GetString("RateGameSave"), "");
  EXPECT_FALSE(PreferencesStore::HasKey("RateGameSave"));
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(PreferencesStoreTest, ValuesReachTheDiskOnlyAtFlush) {
  const std::string record = R"({"PrivacyPolicyAccepted":true})";
  PreferencesStore::SetString("PrivacyPolicySave", record);
  PreferencesStore::SetString("Empty", "");
  EXPECT_EQ(PreferencesStore::GetString("PrivacyPolicySave"), record);
  EXPECT_TRUE(PreferencesStore::HasKey("Empty"));
  EXPECT_TRUE(FileNames().empty());

  ASSERT_TRUE(PreferencesStore::Flush());
  EXPECT_EQ(FileNames(), std::vector<std::string>{"preferences.json"});
  EXPECT_EQ(nlohmann::json::parse(ReadFile(PreferencesFile())),
            (nlohmann::json{{"PrivacyPolicySave", record}, {"Empty", ""}}));

  PreferencesStore::Reload();
  EXPECT_EQ(PreferencesStore::GetString("PrivacyPolicySave"), record);
  EXPECT_TRUE(PreferencesStore::HasKey("Empty"));
}

TEST_F(PreferencesStoreTest, ReloadDropsUnflushedChanges) {
  PreferencesStore::SetString("Kept", "1");
  PreferencesStore::SetString("Replaced", "old");
  ASSERT_TRUE(PreferencesStore::Flush());
  PreferencesStore::SetString("Lost", "2");
  PreferencesStore::SetString("Replaced", "new");
  PreferencesStore::DeleteKey("Kept");
  PreferencesStore::Reload();
  EXPECT_EQ(PreferencesStore::GetString("Kept"), "1");
  EXPECT_EQ(PreferencesStore::GetString("Replaced"), "old");
  EXPECT_FALSE(PreferencesStore::HasKey("Lost"));
}

TEST_F(PreferencesStoreTest, DeletedKeyStaysDeletedAfterFlush) {
  PreferencesStore::SetString("RateGameSave", "x");
  ASSERT_TRUE(PreferencesStore::Flush());
  PreferencesStore::DeleteKey("RateGameSave");
  ASSERT_TRUE(PreferencesStore::Flush());
  PreferencesStore::Reload();
  EXPECT_FALSE(PreferencesStore::HasKey("RateGameSave"));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(PreferencesFile())), nlohmann::json::object());
}

TEST_F(PreferencesStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  const char* damaged[] = {R"({"RateGameSave": "{\"GameHasBeenRated\":true}")", R"({"a": "x", "b": 1})",
                           R"(["a", "b"])", "", R"({"a": null})"};
  for (const char* bytes : damaged) {
    SCOPED_TRACE(bytes);
    WriteFile(PreferencesFile(), bytes);
    PreferencesStore::Reload();
    LogCapture capture;
    EXPECT_FALSE(PreferencesStore::HasKey("a"));
    EXPECT_EQ(PreferencesStore::GetString("RateGameSave"), "");

    const std::filesystem::path aside = folder / "preferences.json.damaged-20260601-235958";
    EXPECT_EQ(ReadFile(aside), bytes);
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(PreferencesFile().string()), std::string::npos) << errors[0];

    // The store works on: the next flush writes a fresh file, the damaged one stays aside.
    PreferencesStore::SetString("a", "fresh");
    ASSERT_TRUE(PreferencesStore::Flush());
    PreferencesStore::Reload();
    EXPECT_EQ(PreferencesStore::GetString("a"), "fresh");
    EXPECT_EQ(ReadFile(aside), bytes);
    std::filesystem::remove(aside);
  }
}

TEST_F(PreferencesStoreTest, ReadsAgainWhenTheDataFolderChanges) {
  WriteFile(PreferencesFile(), R"({"k": "first"})");
  EXPECT_EQ(PreferencesStore::GetString("k"), "first");

  const std::filesystem::path other = folder / "other";
  std::filesystem::create_directory(other);
  WriteFile(other / "preferences.json", R"({"k": "second"})");
  Engine::DataFolder::Set(other);
  EXPECT_EQ(PreferencesStore::GetString("k"), "second");
}

TEST_F(PreferencesStoreTest, FailedFlushKeepsChangesPending) {
  PreferencesStore::SetString("k", "v");
  std::filesystem::create_directory(folder / "preferences.json.tmp");
  {
    LogCapture capture;
    EXPECT_FALSE(PreferencesStore::Flush());
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
  }
  EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
  std::filesystem::remove(folder / "preferences.json.tmp");
  ASSERT_TRUE(PreferencesStore::Flush());
  PreferencesStore::Reload();
  EXPECT_EQ(PreferencesStore::GetString("k"), "v");
}

}  // namespace

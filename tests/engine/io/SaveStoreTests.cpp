#include "engine/io/SaveStore.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/WallClock.h"
#include "engine/io/TempDataFolder.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SaveStore;
using Engine::WallClock;

struct TreasureData {
  int CoinCount = 0;
  int LifetimeCoinCount = 0;
  bool operator==(const TreasureData&) const = default;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("CoinCount", &TreasureData::CoinCount),
                           Engine::Field("LifetimeCoinCount", &TreasureData::LifetimeCoinCount));
  }
};

class SaveStoreTest : public Engine::Testing::TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    WallClock::SetSource([] { return WallClock::FromDateTime(2026, 6, 1, 10, 4, 5); });
  }
  std::filesystem::path File(const std::string& name) const { return folder / name; }
};

TEST_F(SaveStoreTest, SavedRecordIsReadBack) {
  EXPECT_EQ(SaveStore::PathFor("CoinsSave"), File("CoinsSave.json"));
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{12, 40}));
  EXPECT_TRUE(SaveStore::Exists("CoinsSave"));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File("CoinsSave.json"))),
            nlohmann::json::parse(R"({"CoinCount":12,"LifetimeCoinCount":40})"));
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{12, 40}));
  EXPECT_EQ(FileNames(), std::vector<std::string>{"CoinsSave.json"});

  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{13, 41}));
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{13, 41}));
}

TEST_F(SaveStoreTest, MissingKeyGivesTheDefaultQuietly) {
  LogCapture capture;
  EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{5, 6}), (TreasureData{5, 6}));
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(SaveStoreTest, MembersMissingFromTheFileKeepTheDefault) {
  WriteFile(File("CoinsSave.json"), R"({"CoinCount": 3, "Extra": "ignored"})");
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{0, 99}), (TreasureData{3, 99}));
  EXPECT_EQ(FileNames(), std::vector<std::string>{"CoinsSave.json"});
}

TEST_F(SaveStoreTest, DamagedFileIsMovedAsideAndDefaultsApply) {
  const char* damaged[] = {"{\"CoinCount\": 12", "", "  \n", R"({"CoinCount": "12"})", R"({"CoinCount": 1.5})",
                           "[12, 40]", "\xFF\xFE garbage"};
  for (const char* bytes : damaged) {
    SCOPED_TRACE(bytes);
    WriteFile(File("CoinsSave.json"), bytes);
    LogCapture capture;
    EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{1, 2}), (TreasureData{1, 2}));

    EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
    const std::filesystem::path aside = File("CoinsSave.json.damaged-20260601-100405");
    EXPECT_EQ(ReadFile(aside), bytes);
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(capture.Lines().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(File("CoinsSave.json").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
    std::filesystem::remove(aside);
  }
}

TEST_F(SaveStoreTest, DamageWithinOneSecondGetsDistinctNames) {
  const std::string texts[] = {"first {", "second {", "third {"};
  for (const std::string& text : texts) {
    WriteFile(File("CoinsSave.json"), text);
    SaveStore::Load("CoinsSave", TreasureData{});
  }
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"CoinsSave.json.damaged-20260601-100405",
                                                   "CoinsSave.json.damaged-20260601-100405-2",
                                                   "CoinsSave.json.damaged-20260601-100405-3"}));
  EXPECT_EQ(ReadFile(File("CoinsSave.json.damaged-20260601-100405")), texts[0]);
  EXPECT_EQ(ReadFile(File("CoinsSave.json.damaged-20260601-100405-2")), texts[1]);
  EXPECT_EQ(ReadFile(File("CoinsSave.json.damaged-20260601-100405-3")), texts[2]);
}

TEST_F(SaveStoreTest, LeftoverTemporaryFileNeverShadowsTheRealOne) {
  // A crash between writing the temporary file and renaming it.
  WriteFile(File("CoinsSave.json.tmp"), R"({"CoinCount": 99, "LifetimeCoinCount": 99})");
  EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), TreasureData{});

  WriteFile(File("CoinsSave.json"), R"({"CoinCount": 1, "LifetimeCoinCount": 2})");
  WriteFile(File("CoinsSave.json.tmp"), "half a rec");
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{1, 2}));

  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{3, 4}));
  EXPECT_EQ(FileNames(), std::vector<std::string>{"CoinsSave.json"});
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{3, 4}));
}

TEST_F(SaveStoreTest, FailedSaveKeepsTheOldFile) {
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{1, 1}));
  // A folder in the way of the temporary file makes the write fail even for root.
  std::filesystem::create_directory(File("CoinsSave.json.tmp"));
  LogCapture capture;
  EXPECT_FALSE(SaveStore::Save("CoinsSave", TreasureData{2, 2}));
  const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(File("CoinsSave.json").string()), std::string::npos) << errors[0];
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{1, 1}));
}

TEST_F(SaveStoreTest, InvalidKeysAreRejected) {
  for (const char* key : {"", ".hidden", "..", "../Escape", "a/b", "a\\b", "two words", "caf\xC3\xA9", "a:b", "\n"}) {
    SCOPED_TRACE(key);
    LogCapture capture;
    EXPECT_FALSE(SaveStore::Save(key, TreasureData{1, 1}));
    EXPECT_FALSE(SaveStore::Exists(key));
    EXPECT_EQ(SaveStore::Load(key, TreasureData{7, 8}), (TreasureData{7, 8}));
    EXPECT_FALSE(SaveStore::Delete(key));
    EXPECT_EQ(SaveStore::PathFor(key), std::filesystem::path());
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 5u);
  }
  EXPECT_TRUE(FileNames().empty());
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "Escape.json"));

  for (const char* key : {"CoinsSave", "a.b-c_1", "X."}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(SaveStore::Save(key, TreasureData{1, 1}));
    EXPECT_TRUE(SaveStore::Exists(key));
  }
}

TEST_F(SaveStoreTest, DeleteRemovesTheFile) {
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{1, 1}));
  WriteFile(File("CoinsSave.json.tmp"), "left over");
  EXPECT_TRUE(SaveStore::Delete("CoinsSave"));
  EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
  EXPECT_TRUE(FileNames().empty());
  EXPECT_FALSE(SaveStore::Delete("CoinsSave"));
}

TEST_F(SaveStoreTest, FollowsTheDataFolder) {
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{1, 1}));
  Engine::DataFolder::Set(folder / "other");
  EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{2, 2}));
  EXPECT_TRUE(std::filesystem::exists(folder / "other" / "CoinsSave.json"));
  Engine::DataFolder::Set(folder);
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{1, 1}));
}

}  // namespace

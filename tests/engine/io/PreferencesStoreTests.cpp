/*
 * Checks a key-value store of strings that keeps its changes in memory until a flush writes them
 * to preferences.json in the data folder. Calls are static and share one state, so the order of
 * set, flush and reload decides what a later read sees: a reload discards the memory copy, and the
 * next access reads the disk again. Tests plant files directly or go through the store, then
 * compare the folder's file names, the bytes and the captured log lines. A file that cannot be
 * used is expected to be renamed, not deleted, and reported with one error.
 */
#include "engine/io/PreferencesStore.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/HostileFiles.h"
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
    // A frozen clock makes the names of moved-aside files predictable: this moment becomes the
    // suffix "20260601-235958" that the tests below spell out.
    WallClock::SetSource([] { return WallClock::FromDateTime(2026, 6, 1, 23, 59, 58); });
  }
  std::filesystem::path PreferencesFile() const { return folder / "preferences.json"; }
};

TEST_F(PreferencesStoreTest, MissingKeyReadsAsEmptyText) {
  LogCapture capture;
  EXPECT_EQ(PreferencesStore::GetString("RateGameSave"), "");
  EXPECT_FALSE(PreferencesStore::HasKey("RateGameSave"));
  // A missing key is a normal state, as on a first start: reading it logs nothing and creates no
  // file.
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(PreferencesStoreTest, ValuesReachTheDiskOnlyAtFlush) {
  const std::string record = R"({"PrivacyPolicyAccepted":true})";
  PreferencesStore::SetString("PrivacyPolicySave", record);
  // A key that holds empty text still exists. GetString returns "" for this and for a missing key,
  // so only HasKey tells them apart, and the difference has to survive the flush.
  PreferencesStore::SetString("Empty", "");
  EXPECT_EQ(PreferencesStore::GetString("PrivacyPolicySave"), record);
  EXPECT_TRUE(PreferencesStore::HasKey("Empty"));
  EXPECT_TRUE(FileNames().empty());

  ASSERT_TRUE(PreferencesStore::Flush());
  EXPECT_EQ(FileNames(), std::vector<std::string>{"preferences.json"});
  // Comparing parsed JSON leaves spacing and member order free. The record stays a string inside
  // the file, with its quotes escaped, and is not nested as an object. The braces build an object
  // because nlohmann::json reads a list of pairs that begin with a string that way.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(PreferencesFile())),
            (nlohmann::json{{"PrivacyPolicySave", record}, {"Empty", ""}}));

  // Without the reload the reads below could be answered from memory and would prove nothing about
  // the file.
  PreferencesStore::Reload();
  EXPECT_EQ(PreferencesStore::GetString("PrivacyPolicySave"), record);
  EXPECT_TRUE(PreferencesStore::HasKey("Empty"));
}

TEST_F(PreferencesStoreTest, ReloadDropsUnflushedChanges) {
  PreferencesStore::SetString("Kept", "1");
  PreferencesStore::SetString("Replaced", "old");
  ASSERT_TRUE(PreferencesStore::Flush());
  // Three kinds of pending change are made after the flush: a new key, a new value and a deletion.
  // The reload has to undo them all, so "Kept" comes back as "1" and "Replaced" as "old".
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
  // Deleting the last key leaves a file that holds an empty object; the file itself is not
  // removed.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(PreferencesFile())), nlohmann::json::object());
}

TEST_F(PreferencesStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // In order: a missing closing brace, a number as value, an array at the top, an empty file, and
  // null as value. The second has a good "a" beside the bad "b", yet HasKey("a") must be false:
  // one bad value rejects the whole file.
  const char* damaged[] = {R"({"RateGameSave": "{\"GameHasBeenRated\":true}")", R"({"a": "x", "b": 1})",
                           R"(["a", "b"])", "", R"({"a": null})"};
  for (const char* bytes : damaged) {
    SCOPED_TRACE(bytes);
    WriteFile(PreferencesFile(), bytes);
    // The reload only marks the store for reading. The file is opened at the first access below,
    // which is why the capture can start after this line and still receive the error.
    PreferencesStore::Reload();
    LogCapture capture;
    EXPECT_FALSE(PreferencesStore::HasKey("a"));
    EXPECT_EQ(PreferencesStore::GetString("RateGameSave"), "");

    const std::filesystem::path aside = folder / "preferences.json.damaged-20260601-235958";
    EXPECT_EQ(ReadFile(aside), bytes);
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    // Two reads were made but one error is expected, so the damage is reported once and the second
    // read uses the store that is now empty.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(PreferencesFile().string()), std::string::npos) << errors[0];

    // The store works on: the next flush writes a fresh file, the damaged one stays aside.
    PreferencesStore::SetString("a", "fresh");
    ASSERT_TRUE(PreferencesStore::Flush());
    PreferencesStore::Reload();
    EXPECT_EQ(PreferencesStore::GetString("a"), "fresh");
    EXPECT_EQ(ReadFile(aside), bytes);
    // The clock stands still, so the next pass expects the same name again and needs it free.
    std::filesystem::remove(aside);
  }
}

TEST_F(PreferencesStoreTest, ReadsAgainWhenTheDataFolderChanges) {
  WriteFile(PreferencesFile(), R"({"k": "first"})");
  EXPECT_EQ(PreferencesStore::GetString("k"), "first");

  const std::filesystem::path other = folder / "other";
  std::filesystem::create_directory(other);
  WriteFile(other / "preferences.json", R"({"k": "second"})");
  // No Reload is called: changing the folder is enough to make the store forget "first" and read
  // the other file.
  Engine::DataFolder::Set(other);
  EXPECT_EQ(PreferencesStore::GetString("k"), "second");
}

TEST_F(PreferencesStoreTest, FailedFlushKeepsChangesPending) {
  PreferencesStore::SetString("k", "v");
  {
    Engine::Testing::FailingWrites failing;
    LogCapture capture;
    EXPECT_FALSE(PreferencesStore::Flush());
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
  }
  EXPECT_TRUE(FileNames().empty()) << "no file, and no temporary file left";
  // The value is not set again, so this flush can only write it if the failed one left it pending.
  // The reload then proves that it reached the disk.
  ASSERT_TRUE(PreferencesStore::Flush());
  PreferencesStore::Reload();
  EXPECT_EQ(PreferencesStore::GetString("k"), "v");
}

// A FIFO as the preferences file once hung the start in the open; a number beyond the double
// range escaped the parse as an exception.
TEST_F(PreferencesStoreTest, AFifoOrAnUnparsableNumberIsDamageNotAHangOrACrash) {
  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* reason;
  };
  // The NUL case passes an explicit length because a plain C string would end at the NUL and leave
  // valid JSON. The object {"a": "x"} fills bytes 0 to 9, which puts the first NUL at offset 10.
  const Case cases[] = {
      {"FIFO", [this] { ASSERT_EQ(::mkfifo(PreferencesFile().c_str(), 0644), 0); }, "not a regular file but a FIFO"},
      {"1e400", [this] { WriteFile(PreferencesFile(), R"({"a": 1e400})"); }, "number overflow parsing '1e400'"},
      {"link to /dev/zero", [this] { std::filesystem::create_symlink("/dev/zero", PreferencesFile()); },
       "not a regular file but a character device"},
      {"NUL", [this] { WriteFile(PreferencesFile(), std::string("{\"a\": \"x\"}\0{", 13)); },
       "the text holds a NUL byte at offset 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Testing::EmptyFolder(folder);
    c.plant();
    // Has to exist before the first access, since that is where a blocking open of the FIFO would
    // hang the test.
    const Engine::Testing::FifoUnblocker unblocker(PreferencesFile());
    PreferencesStore::Reload();
    LogCapture capture;
    EXPECT_FALSE(PreferencesStore::HasKey("a"));
    EXPECT_FALSE(unblocker.Unblocked());
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    // The one name left shows that the entry itself was renamed, whether FIFO, link or file, and
    // that nothing stays at the original path.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"preferences.json.damaged-20260601-235958"});
  }
}

// A link planted at the old fixed temporary name does not redirect the flush.
TEST_F(PreferencesStoreTest, ALinkAtTheTemporaryNameIsNeverFollowed) {
  const std::filesystem::path important = folder / "important";
  WriteFile(important, "precious");
  std::filesystem::create_symlink(important, folder / "preferences.json.tmp");
  PreferencesStore::SetString("k", "v");
  ASSERT_TRUE(PreferencesStore::Flush());
  EXPECT_EQ(ReadFile(important), "precious");
  // The planted link is gone from the list as well, so the flush cleared it without writing
  // through it.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"important", "preferences.json"}));
}

}  // namespace

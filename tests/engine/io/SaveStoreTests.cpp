/*
 * Checks a store that keeps one JSON file per key in the data folder and converts between that
 * file and a plain struct. A save is expected to write under a temporary name and then take the
 * real one, so a failure leaves the old record whole; a load returns the caller's default when the
 * record is missing or unusable. Unusable files are renamed with a time stamp and logged, so the
 * next save starts clean while the old bytes remain. The tests share a frozen clock and judge
 * results by the returned struct, the names left in the folder and the captured errors.
 */
#include "engine/io/SaveStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/HostileFiles.h"
#include "engine/io/RegularFile.h"
#include "engine/io/TempDataFolder.h"
#include "engine/io/WallClock.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SaveStore;
using Engine::WallClock;

// A small record for the tests. The store finds its members through Fields(), so a member left out
// there would be neither written nor read.
struct TreasureData {
  int CoinCount = 0;
  int LifetimeCoinCount = 0;
  // Lets EXPECT_EQ compare whole records, so a test also notices a member that should have kept
  // its default.
  bool operator==(const TreasureData&) const = default;
  // Pairs each JSON name with a pointer to its member. The names are the file format: changing one
  // makes existing files fall back to the default for that member.
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("CoinCount", &TreasureData::CoinCount),
                           Engine::Field("LifetimeCoinCount", &TreasureData::LifetimeCoinCount));
  }
};

class SaveStoreTest : public Engine::Testing::TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    // The single digits matter: 10:04:05 has to appear as "100405" in the names below, which shows
    // that the parts are padded with zeros.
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
  // Only the final file remains, so a successful save leaves no temporary file behind.
  EXPECT_EQ(FileNames(), std::vector<std::string>{"CoinsSave.json"});

  // The second save meets an existing file and has to replace it without an error.
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{13, 41}));
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{13, 41}));
}

TEST_F(SaveStoreTest, MissingKeyGivesTheDefaultQuietly) {
  LogCapture capture;
  EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
  // The default is deliberately not the zero record, so the test can tell the caller's default
  // from a freshly made struct.
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{5, 6}), (TreasureData{5, 6}));
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(SaveStoreTest, MembersMissingFromTheFileKeepTheDefault) {
  WriteFile(File("CoinsSave.json"), R"({"CoinCount": 3, "Extra": "ignored"})");
  // CoinCount 3 comes from the file and 99 from the default. The unknown member is ignored, and
  // the file is not taken for damaged, as its unchanged name on the next line shows.
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{0, 99}), (TreasureData{3, 99}));
  EXPECT_EQ(FileNames(), std::vector<std::string>{"CoinsSave.json"});
}

TEST_F(SaveStoreTest, DamagedFileIsMovedAsideAndDefaultsApply) {
  // Covers cut-off, empty and blank text, wrong types, a wrong top level, bytes that are not
  // UTF-8, and numbers JSON cannot carry. Values are not converted: "12" is no number and 1.5 is
  // not cut to 1. The -1e400 sits in a member the struct does not have, yet it spoils the file,
  // because the whole text must parse first.
  const char* damaged[] = {"{\"CoinCount\": 12", "", "  \n", R"({"CoinCount": "12"})", R"({"CoinCount": 1.5})",
                           "[12, 40]", "\xFF\xFE garbage", R"({"CoinCount": 1e400})", R"({"Other": -1e400})",
                           R"({"CoinCount": NaN})", R"({"CoinCount": Infinity})"};
  for (const char* bytes : damaged) {
    SCOPED_TRACE(bytes);
    WriteFile(File("CoinsSave.json"), bytes);
    LogCapture capture;
    EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{1, 2}), (TreasureData{1, 2}));

    EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
    const std::filesystem::path aside = File("CoinsSave.json.damaged-20260601-100405");
    EXPECT_EQ(ReadFile(aside), bytes);
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    // Counting all lines as well as the errors shows that the damage produces one message and no
    // extra warning or note.
    ASSERT_EQ(capture.Lines().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(File("CoinsSave.json").string()), std::string::npos) << errors[0];
    // The message has to name both paths, so that a reader of the log can find the bytes that were
    // moved aside.
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
    // With the frozen clock a file left here would take the name the next pass expects.
    std::filesystem::remove(aside);
  }
}

TEST_F(SaveStoreTest, DamageWithinOneSecondGetsDistinctNames) {
  const std::string texts[] = {"first {", "second {", "third {"};
  for (const std::string& text : texts) {
    WriteFile(File("CoinsSave.json"), text);
    // Each load moves one damaged file aside within the same frozen second. The first gets the
    // plain stamp, later ones get "-2" and "-3", and no earlier file is overwritten.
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
  // The temporary file holds a complete record here, yet it is not used: only a finished rename
  // makes a record count.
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
  // The counter is shared by the process, so the test compares it with its value before the save
  // and does not expect an absolute number.
  const int failedBefore = Engine::DataFolder::FailedWrites();
  {
    // Writing fails even for root (a folder in the way of the temporary file no longer does:
    // each save picks a fresh name).
    Engine::Testing::FailingWrites failing;
    LogCapture capture;
    EXPECT_FALSE(SaveStore::Save("CoinsSave", TreasureData{2, 2}));
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(File("CoinsSave.json").string()), std::string::npos) << errors[0];
  }
  EXPECT_EQ(Engine::DataFolder::FailedWrites(), failedBefore + 1);
  EXPECT_EQ(FileNames(), std::vector<std::string>{"CoinsSave.json"}) << "the temporary file is removed";
  // The old record {1, 1} is still readable, since the failed save never touched the real file.
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{1, 1}));
}

// A link planted at the temporary file's name must not redirect the save: the old fixed name
// "<file>.tmp" once made `ln -s ~/important CoinsSave.json.tmp` overwrite ~/important.
TEST_F(SaveStoreTest, ALinkAtTheTemporaryNameIsNeverFollowed) {
  const std::filesystem::path important = folder / "important";
  WriteFile(important, "precious");
  ASSERT_EQ(::symlink(important.c_str(), File("CoinsSave.json.tmp").c_str()), 0);
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{5, 5}));
  EXPECT_EQ(ReadFile(important), "precious");
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{5, 5}));
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"CoinsSave.json", "important"})) << "the link is removed";
}

// Leftovers of interrupted saves are removed at load and at save: regular files and links
// (the link itself), at the key's temporary names only.
TEST_F(SaveStoreTest, LeftoverTemporaryFilesOfTheKeyAreRemovedAtLoadAndSave) {
  const std::filesystem::path outside = folder / "outside";
  std::filesystem::create_directory(outside);
  WriteFile(outside / "target", "untouched");
  auto plant = [&] {
    WriteFile(File("CoinsSave.json.tmp"), "old fixed name");
    WriteFile(File("CoinsSave.json.tmp-a1B2c3"), "half a rec");
    std::filesystem::create_symlink(outside / "target", File("CoinsSave.json.tmp-LINK00"));
    std::filesystem::create_symlink(folder / "nothing", File("CoinsSave.json.tmp-dang1e"));
    std::filesystem::create_directory(File("CoinsSave.json.tmp-direct"));      // not a file: stays
    WriteFile(File("CoinsSave.json.tmp-toolong1"), "not a temporary name");    // stays
    WriteFile(File("CoinsSave.json.tmp-a1B2c3.json"), "the file of another key");  // stays
    WriteFile(File("Other.json.tmp-a1B2c3"), "another key's leftover");        // stays
  };
  // Listed in the sorted order in which FileNames is compared.
  const std::vector<std::string> kept = {"CoinsSave.json",
                                         "CoinsSave.json.tmp-a1B2c3.json",
                                         "CoinsSave.json.tmp-direct",
                                         "CoinsSave.json.tmp-toolong1",
                                         "Other.json.tmp-a1B2c3",
                                         "outside"};
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{1, 2}));
  plant();
  LogCapture capture;
  // Load has to clean up although the record itself is fine and is returned unchanged.
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{1, 2}));
  EXPECT_EQ(FileNames(), kept);

  std::filesystem::remove_all(File("CoinsSave.json.tmp-direct"));
  // Planting again works only because the load removed the links: create_symlink throws when the
  // name is already taken.
  plant();
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{3, 4}));
  EXPECT_EQ(FileNames(), kept);
  EXPECT_EQ(ReadFile(outside / "target"), "untouched");
  // The capture spans the load and the second save, so routine cleaning must stay silent in both.
  EXPECT_TRUE(capture.Lines().empty());
}

// Special files at a record's path: the load neither blocks nor reads without end, and what
// is there is kept aside (a link as the link itself).
TEST_F(SaveStoreTest, SpecialFilesAtTheKeysPathAreDamageAndMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
    const char* reason;
  };
  // The last case writes one byte more than the limit, 1048577 in all. Its reason spells the limit
  // out, so the text has to change together with MaxDataFileBytes. The dangling link points into
  // the test folder at a name that is never created.
  const Case cases[] = {
      {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "not a regular file but a directory"},
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "not a regular file but a FIFO"},
      {"dangling link", [this](const std::filesystem::path& p) { std::filesystem::create_symlink(folder / "gone", p); },
       "not a regular file but a link to nothing"},
      {"link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file but a character device"},
      {"link to /proc/self/mem", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/proc/self/mem", p); },
       "cannot be read: Input/output error"},
      {"too large", [](const std::filesystem::path& p) { WriteFile(p, std::string(Engine::MaxDataFileBytes + 1, ' ')); },
       "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Testing::EmptyFolder(folder);
    const std::filesystem::path file = File("CoinsSave.json");
    c.plant(file);
    const Engine::Testing::FifoUnblocker unblocker(file);
    // Exists answers for whatever stands at the path, even a link to nothing, for which
    // std::filesystem::exists would say false. Otherwise a caller that asks first would never
    // load, and the entry would never be moved aside.
    EXPECT_TRUE(SaveStore::Exists("CoinsSave"));
    LogCapture capture;
    EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{1, 2}), (TreasureData{1, 2}));
    EXPECT_FALSE(unblocker.Unblocked());
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The brackets are part of the search, so the reason has to match in full and not just as a
    // piece of a longer one.
    EXPECT_NE(errors[0].find(std::string("damaged (") + c.reason + ")"), std::string::npos) << errors[0];
    EXPECT_EQ(FileNames(), std::vector<std::string>{"CoinsSave.json.damaged-20260601-100405"});
    EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
    // Once the entry is aside the key is usable again, and the save creates an ordinary file at
    // the path.
    ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{3, 3}));
    EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{3, 3}));
  }
}

TEST_F(SaveStoreTest, InvalidKeysAreRejected) {
  // Rejected are an empty key, a leading dot, both kinds of slash, spaces, colons, control
  // characters and non-ASCII letters. The key becomes a file name, so a slash or ".." could
  // otherwise lead out of the data folder.
  for (const char* key : {"", ".hidden", "..", "../Escape", "a/b", "a\\b", "two words", "caf\xC3\xA9", "a:b", "\n"}) {
    SCOPED_TRACE(key);
    LogCapture capture;
    EXPECT_FALSE(SaveStore::Save(key, TreasureData{1, 1}));
    EXPECT_FALSE(SaveStore::Exists(key));
    EXPECT_EQ(SaveStore::Load(key, TreasureData{7, 8}), (TreasureData{7, 8}));
    EXPECT_FALSE(SaveStore::Delete(key));
    EXPECT_EQ(SaveStore::PathFor(key), std::filesystem::path());
    // Save, Exists, Load, Delete and PathFor each report the bad key once, which makes five.
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 5u);
  }
  EXPECT_TRUE(FileNames().empty());
  // This is where "../Escape" would have landed if it had been joined to the folder unchecked.
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "Escape.json"));

  // Dots, hyphens, underscores and digits are allowed; a dot is refused only at the start, so "X."
  // passes.
  for (const char* key : {"CoinsSave", "a.b-c_1", "X."}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(SaveStore::Save(key, TreasureData{1, 1}));
    EXPECT_TRUE(SaveStore::Exists(key));
  }
}

TEST_F(SaveStoreTest, DeleteRemovesTheFile) {
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{1, 1}));
  // Neither Load nor Save runs after this, so the empty folder below requires Delete to clear the
  // key's leftovers too.
  WriteFile(File("CoinsSave.json.tmp"), "left over");
  EXPECT_TRUE(SaveStore::Delete("CoinsSave"));
  EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
  EXPECT_TRUE(FileNames().empty());
  // Deleting a key that has no file returns false, so the result tells whether something was
  // removed.
  EXPECT_FALSE(SaveStore::Delete("CoinsSave"));
}

TEST_F(SaveStoreTest, FollowsTheDataFolder) {
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{1, 1}));
  // The test does not create "other" itself, so the save below succeeds only if the folder is made
  // on the way.
  Engine::DataFolder::Set(folder / "other");
  EXPECT_FALSE(SaveStore::Exists("CoinsSave"));
  ASSERT_TRUE(SaveStore::Save("CoinsSave", TreasureData{2, 2}));
  EXPECT_TRUE(std::filesystem::exists(folder / "other" / "CoinsSave.json"));
  Engine::DataFolder::Set(folder);
  // Back in the first folder the old record is found, not {2, 2}: records belong to their folder
  // and do not follow a switch.
  EXPECT_EQ(SaveStore::Load("CoinsSave", TreasureData{}), (TreasureData{1, 1}));
}

}  // namespace

/*
 * Checks how the data folder is chosen and created, how a file is replaced through a temporary
 * file beside it, how a damaged file is renamed out of the way, and when the write hook is called.
 * The tests work in a temp folder and compare what is on disk afterwards, often with captured log
 * lines. DataFolder keeps its settings and failure count in static state, so the tests clear what
 * they install and compare counts with a value read beforehand. The last test runs a HeadlessHost
 * whose frames make a small component write.
 */
#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/HostileFiles.h"
#include "engine/io/TempDataFolder.h"
#include "engine/io/WallClock.h"

namespace {

using Engine::DataFolder;

// Each case sets the environment itself; gtest runs every case in its own process.
class DataFolderTest : public Engine::Testing::TempDataFolder {
 protected:
  // Reset comes after the base set-up, so a test starts from the environment lookup and not from a
  // folder given to Set.
  void SetUp() override {
    TempDataFolder::SetUp();
    DataFolder::Reset();
  }
};

// The rows share one process, so each row puts both inputs, the given folder and XDG_DATA_HOME,
// into a known state before it asks for the path.
TEST_F(DataFolderTest, ResolutionOrder) {
  struct Case {
    const char* name;
    std::optional<std::string> set;   // given to DataFolder::Set
    std::optional<std::string> xdg;   // XDG_DATA_HOME, nullopt = unset
    std::string expected;             // below the temp folder
  };
  const std::string root = folder.string();
  const Case cases[] = {
      {"--data-dir wins", root + "/given", root + "/xdg", "given"},
      {"XDG_DATA_HOME next", std::nullopt, root + "/xdg", "xdg/delvon"},
      {"empty XDG_DATA_HOME ignored", std::nullopt, "", "home/.local/share/delvon"},
      {"relative XDG_DATA_HOME ignored", std::nullopt, "relative/data", "home/.local/share/delvon"},
      {"no XDG_DATA_HOME", std::nullopt, std::nullopt, "home/.local/share/delvon"},
  };
  // The last three rows fall back to this value: HOME plus .local/share/delvon.
  setenv("HOME", (root + "/home").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.set) {
      DataFolder::Set(*c.set);
    } else {
      // Without this the folder set by the first row would win in every later row.
      DataFolder::Reset();
    }
    if (c.xdg) {
      setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    } else {
      // Unset and empty are separate rows: one removes the variable, the other sets it to "". Both
      // must end below HOME.
      unsetenv("XDG_DATA_HOME");
    }
    const std::filesystem::path expected = folder / c.expected;
    EXPECT_EQ(DataFolder::Path(), expected);
    // The test makes none of these folders itself, so asking for the path has to create it,
    // parents included.
    EXPECT_TRUE(std::filesystem::is_directory(expected));
  }
}

// The working directory is the temp folder only while Set runs. If the relative path were resolved
// later, in Path(), the result would be "saves" below the starting directory.
TEST_F(DataFolderTest, RelativeFolderIsFixedWhenSet) {
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  DataFolder::Set("saves");
  std::filesystem::current_path(start);
  EXPECT_EQ(DataFolder::Path(), folder / "saves");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "saves"));
}

// A plain file stands where a parent directory is needed, so creating the folder fails whatever
// the user's permissions. Path() still returns the requested folder on both calls, but only one
// error is logged.
TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsReportedOnce) {
  WriteFile(folder / "blocked", "a file, not a folder");
  DataFolder::Set(folder / "blocked" / "delvon");
  Engine::LogCapture capture;
  EXPECT_EQ(DataFolder::Path(), folder / "blocked" / "delvon");
  EXPECT_EQ(DataFolder::Path(), folder / "blocked" / "delvon");
  const auto errors = capture.Texts(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((folder / "blocked" / "delvon").string()), std::string::npos) << errors[0];
}

class WriteAtomicallyTest : public Engine::Testing::TempDataFolder {
 protected:
  // The sources installed by the tests capture their local variables by reference, so none may
  // stay in place once the test body has ended.
  void TearDown() override {
    DataFolder::SetTemporarySuffixSource({});
    TempDataFolder::TearDown();
  }
};

TEST_F(WriteAtomicallyTest, ReplacesTheFileAndLeavesNothingElse) {
  const std::filesystem::path file = folder / "record.json";
  ASSERT_TRUE(DataFolder::WriteAtomically(file, "first"));
  ASSERT_TRUE(DataFolder::WriteAtomically(file, "second"));
  EXPECT_EQ(ReadFile(file), "second");
  EXPECT_EQ(FileNames(), std::vector<std::string>{"record.json"});
}

// Whatever name the writer picks, a link found there is not followed: here a link is planted
// at every name just before the writer tries it (as a racing attacker would, after the
// leftovers are removed), and the writer moves on to the next name.
TEST_F(WriteAtomicallyTest, ALinkAtAnyTemporaryNameIsNeverFollowed) {
  const std::filesystem::path file = folder / "record.json";
  const std::filesystem::path important = folder / "important";
  WriteFile(important, "precious");
  int planted = 0;
  // The writer asks for a suffix once per attempt. Calls 0 to 4 plant a link such as
  // record.json.tmp-link00; call 5 plants nothing and returns link05, which is free.
  DataFolder::SetTemporarySuffixSource([&] {
    const std::string suffix = "link0" + std::to_string(planted);
    if (planted < 5) {
      std::filesystem::path name = file;
      name += ".tmp-" + suffix;
      std::filesystem::create_symlink(important, name);
    }
    ++planted;
    return suffix;
  });
  Engine::LogCapture capture;
  ASSERT_TRUE(DataFolder::WriteAtomically(file, "record"));
  EXPECT_EQ(planted, 6) << "five names taken by links, the sixth was free";
  EXPECT_EQ(ReadFile(important), "precious");
  EXPECT_EQ(ReadFile(file), "record");
  // symlink_status looks at the entry itself; plain status would follow a link and report its
  // target as a regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
  // A taken name is retried silently, without a log line.
  EXPECT_TRUE(capture.Lines().empty());
  // The planted links are leftovers of the key: the next write removes them (the links only).
  ASSERT_TRUE(DataFolder::WriteAtomically(file, "again"));
  // The source was still installed for the second write and gave link06 without planting, so
  // nothing but the two real files may remain.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"important", "record.json"}));
  EXPECT_EQ(ReadFile(important), "precious");
}

TEST_F(WriteAtomicallyTest, WhenEveryNameIsTakenTheWriteFailsAndIsCounted) {
  const std::filesystem::path file = folder / "record.json";
  const std::filesystem::path important = folder / "important";
  WriteFile(important, "precious");
  WriteFile(file, "old");
  std::filesystem::path taken = file;
  taken += ".tmp-TAKEN0";
  // Every attempt gets the same suffix, so no retry can find a free name. Later calls find the
  // link already there, hence the ignored error code.
  DataFolder::SetTemporarySuffixSource([&] {
    std::error_code ignored;
    std::filesystem::create_symlink(important, taken, ignored);
    return std::string("TAKEN0");
  });
  // The count runs on across writes, so only the difference tells about this one.
  const int failedBefore = DataFolder::FailedWrites();
  Engine::LogCapture capture;
  EXPECT_FALSE(DataFolder::WriteAtomically(file, "new"));
  EXPECT_EQ(DataFolder::FailedWrites(), failedBefore + 1);
  const auto errors = capture.Texts(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // "File exists" is the system's text for EEXIST: the open insists on creating the file and
  // refuses an entry that is already there.
  EXPECT_NE(errors[0].find("Could not write " + file.string() + " (open: File exists)"), std::string::npos)
      << errors[0];
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(ReadFile(important), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(taken)) << "not made by the writer, so not removed on failure";
}

TEST_F(WriteAtomicallyTest, AFailedWriteRemovesItsTemporaryFileAndIsCounted) {
  const std::filesystem::path file = folder / "record.json";
  WriteFile(file, "old");
  const int failedBefore = DataFolder::FailedWrites();
  {
    // Under a file size limit of 0 the temporary file can still be opened, but writing data to it
    // fails. That leaves a file to clean up. The block ends before the checks, which restores the
    // limit.
    Engine::Testing::FailingWrites failing;
    Engine::LogCapture capture;
    EXPECT_FALSE(DataFolder::WriteAtomically(file, "new"));
    EXPECT_EQ(capture.Texts(Engine::LogLevel::Error).size(), 1u);
  }
  EXPECT_EQ(DataFolder::FailedWrites(), failedBefore + 1);
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(FileNames(), std::vector<std::string>{"record.json"});
}

TEST_F(WriteAtomicallyTest, ALinkAtTheFileItselfIsReplacedNotFollowed) {
  const std::filesystem::path file = folder / "record.json";
  const std::filesystem::path important = folder / "important";
  WriteFile(important, "precious");
  std::filesystem::create_symlink(important, file);
  ASSERT_TRUE(DataFolder::WriteAtomically(file, "record"));
  EXPECT_EQ(ReadFile(important), "precious");
  // The new file takes over the name, so the link is gone and its target keeps its bytes.
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(ReadFile(file), "record");
}

TEST_F(DataFolderTest, MoveAsideMovesALinkItselfAndNeverOverwrites) {
  // A fixed clock makes the name of the moved file predictable. The earlier damaged file planted
  // below already has that name, so MoveAside must go on to the one ending in -2.
  Engine::WallClock::SetSource([] { return Engine::WallClock::FromDateTime(2026, 6, 1, 10, 4, 5); });
  const std::filesystem::path file = folder / "record.json";
  const std::filesystem::path target = folder / "target";
  WriteFile(target, "the target");
  std::filesystem::create_symlink(target, file);
  WriteFile(folder / "record.json.damaged-20260601-100405", "an earlier damaged file");
  const std::optional<std::filesystem::path> aside = DataFolder::MoveAside(file);
  ASSERT_TRUE(aside.has_value());
  EXPECT_EQ(*aside, folder / "record.json.damaged-20260601-100405-2");
  EXPECT_TRUE(std::filesystem::is_symlink(*aside));
  EXPECT_EQ(std::filesystem::read_symlink(*aside), target);
  EXPECT_EQ(ReadFile(target), "the target");
  EXPECT_EQ(ReadFile(folder / "record.json.damaged-20260601-100405"), "an earlier damaged file");
  // exists on the symlink_status result would also notice a link left behind with a missing
  // target.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));

  std::string error;
  // The file has already been moved, so a second call has nothing to move: it returns no path and
  // hands back the system's error text.
  EXPECT_FALSE(DataFolder::MoveAside(file, &error).has_value());
  EXPECT_EQ(error, "No such file or directory");
  Engine::WallClock::ResetSource();
}

}  // namespace

namespace {

// Writes a file whenever the test asks, inside the frame's updates.
class Writer : public Engine::Component {
 public:
  // Counted down to 0 within a single update, so all the requested writes fall in one frame.
  int writesNextFrame = 0;
  std::filesystem::path file;
  void OnUpdate() override {
    for (; writesNextFrame > 0; --writesNextFrame) Engine::DataFolder::WriteAtomically(file, "{}\n");
  }
  void OnQuit() override { Engine::DataFolder::WriteAtomically(file, "{\"quit\": true}\n"); }
};

TEST_F(DataFolderTest, TheWriteHookRunsOnceAfterAFrameThatWroteAndAfterTheQuit) {
  // Registered before Start, so that the scene with the Writer is the active one when the host is
  // running.
  Engine::SceneManager::Register(0, "Writes", [](Engine::Scene&) { Engine::Node::Create("Writer")->AddComponent<Writer>(); });
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  Writer* writer = Engine::SceneManager::ActiveScene().FindRoot("Writer")->GetComponent<Writer>();
  // Set before any write is requested; OnQuit uses the same path.
  writer->file = folder / "record.json";
  std::vector<int> calls;  // the frame each call came in
  DataFolder::SetWriteHook([&] { calls.push_back(host.FramesRun()); });
  host.Frames(2);
  EXPECT_TRUE(calls.empty()) << "nothing written";
  writer->writesNextFrame = 3;
  host.Frame();  // three writes, one call
  host.Frames(2);
  // Three writes in one frame give one call, and the two idle frames after it add none.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(writer->file)) << "the hook runs after the write, never before";
  host.Quit();
  EXPECT_EQ(calls.size(), 2u) << "the quit's writes are synced too";
  // The hook refers to calls and host, which are locals of this test, so it must be gone before
  // they are.
  DataFolder::SetWriteHook(nullptr);
}

}  // namespace

// The `delvon` command line as a whole: options of the program itself and how it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "app/RunDelvon.h"

namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-command-line");
    // A fatal failure here leaves SetUp at once and the test body is not run; with an empty path
    // the next line would create `home` in the current directory.
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder / "home");
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }

  // The run in the test's folder, with its home and XDG data folder inside it, so the player's
  // own saves are never touched and anything written to the default folder shows.
  DelvonTesting::RunResult RunAtHome(const std::string& arguments) const {
    const std::string home = (folder / "home").string();
    // The `cd` makes relative names in the arguments, such as `shot.png`, resolve inside the
    // test's folder, where the checks look for them.
    return DelvonTesting::RunDelvon(arguments, folder,
                                    "cd '" + folder.string() + "' && HOME='" + home +
                                        "' XDG_DATA_HOME='" + home + "/data' ");
  }
  // Throws when `home` does not exist, so a test that removes it must create it again first.
  bool DefaultFolderIsEmpty() const { return fs::is_empty(folder / "home"); }

  fs::path folder;
};

TEST_F(CommandLine, AnEmptyOrBlankDataFolderIsAUsageErrorAndNothingIsSaved) {
  // The leading space matters: `--data-dir=` followed by this text gives the option an empty
  // value, whereas without the space the value would be `play`.
  const std::string headless = " play --headless --seed 1 --clock 2026-06-01T10:00:00";
  const std::string cases[] = {
      "--data-dir ''" + headless,
      "--data-dir=" + headless,
      "--data-dir ' '" + headless,
      "--data-dir '\t \t'" + headless,
      "play --headless --seed 1 --data-dir ''",  // after the command, where play passes it up
      "--data-dir '' generate maze --width 3 --height 3 --seed 1",
      "--data-dir ' ' play --screenshot shot.png",
  };
  for (const std::string& arguments : cases) {
    SCOPED_TRACE(arguments);
    // Starts each case with an empty home, so files written by one case are not blamed on the
    // next.
    fs::remove_all(folder / "home");
    fs::create_directories(folder / "home");
    const auto result = RunAtHome(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("--data-dir"), std::string::npos) << result.err;
    EXPECT_TRUE(DefaultFolderIsEmpty()) << "wrote into the default data folder";
    EXPECT_FALSE(fs::exists(folder / "shot.png"));
    EXPECT_FALSE(fs::exists(folder / "play")) << "took the command for the folder";
  }
}

TEST_F(CommandLine, ADataFolderNameWithSpacesAroundItIsKeptAsGiven) {
  // The run's working folder is the test's, so the relative name must appear there with both
  // spaces; a trimmed name would create `saves` and fail the check below.
  const auto result = RunAtHome("--data-dir ' saves ' play --headless --seed 1 --clock 2026-06-01T10:00:00");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(folder / " saves " / "CoinsSave.json"));
  EXPECT_TRUE(DefaultFolderIsEmpty());
}

TEST_F(CommandLine, HelpAndVersionThatCannotBeWrittenAreAnError) {
  for (const char* arguments : {"--help", "--version", "generate --help", "generate maze --help",
                                "play --help"}) {
    SCOPED_TRACE(arguments);
    // `/dev/full` opens normally but refuses writes with "no space left", so the program notices
    // only if it checks the result of writing or flushing. The status is 1, as opposed to 2 for
    // usage errors.
    const auto result = DelvonTesting::RunDelvon(arguments, folder, "", "/dev/full");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "delvon: cannot write the output: No space left on device\n");
    // And with room the same text is there.
    const auto written = DelvonTesting::RunDelvon(arguments, folder);
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_FALSE(written.out.empty());
  }
}

TEST_F(CommandLine, TheConsoleOpensOnlyInTheWindow) {
  const auto result = RunAtHome("play --headless --open-console --seed 1");
  EXPECT_EQ(result.exitCode, 2);
  // The help must list the option; otherwise the status 2 above could just mean that the option is
  // unknown.
  const auto help = RunAtHome("play --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--open-console"), std::string::npos);
}

}  // namespace

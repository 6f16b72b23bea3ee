// `delvon balance`: players played in processes of their own, their lines in levels.jsonl, the
// goals table on stdout and in goals.txt, and the command line's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/RunDelvon.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and runs the command into named subfolders of it, so several
// runs can be compared within one test.
class BalanceCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-balance");
    ASSERT_FALSE(folder.empty());
  }
  // Runs even when the assertion in SetUp fails; `folder` is then empty and RemoveFolder returns
  // at once.
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }

  DelvonTesting::RunResult Balance(const std::string& arguments, const std::string& out) const {
    // For "one" the command is told to write to `one`, while RunDelvon is handed `one-run`, so
    // whatever lands there stays apart from the results.
    fs::create_directories(folder / (out + "-run"));
    return DelvonTesting::RunDelvon("balance " + arguments + " --out '" + (folder / out).string() + "'",
                                    folder / (out + "-run"));
  }
  std::string LinesOf(const std::string& out) const { return DelvonTesting::ReadWholeFile(folder / out / "levels.jsonl"); }

  fs::path folder;
};

TEST_F(BalanceCommand, WritesEveryPlayersLevelsTheSameWhateverTheJobsAndPrintsTheGoals) {
  const auto one = Balance("--players 3 --levels 2 --jobs 1", "one");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const auto three = Balance("--players 3 --levels 2 --jobs 3", "three");
  ASSERT_EQ(three.exitCode, 0) << three.err;
  const std::string lines = LinesOf("one");
  // Compared as whole text, so the lines must also come in the same order, not in the order in
  // which parallel players finish.
  EXPECT_EQ(LinesOf("three"), lines);
  EXPECT_EQ(three.out, one.out);

  std::istringstream in(lines);
  std::vector<std::pair<int, int>> order;
  std::set<uint32_t> islandSeeds;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json level = nlohmann::json::parse(line);
    order.emplace_back(level.at("player").get<int>(), level.at("level").get<int>());
    for (const char* member : {"end", "spots_total", "coins", "upgrades", "end_screen", "time_used",
                               "island_seed", "caught_digging", "catch_warning"})
      EXPECT_TRUE(level.contains(member)) << member << " in " << line;
    EXPECT_EQ(level.at("catch_warning").is_null(), !level.at("caught").get<bool>()) << line;
  }
  // Players count from 0 and levels from 1, grouped by player: 3 x 2 gives six lines.
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}));

  // The table: a heading, the column titles and the eight goals, each marked.
  std::istringstream table(one.out);
  std::vector<std::string> rows;
  for (std::string row; std::getline(table, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 10u) << one.out;
  // Neither the pilot nor the seed was passed, so this also pins their defaults.
  EXPECT_EQ(rows[0], "3 players x 2 levels, human pilot, seed 1");
  // Either mark passes: the test checks that each goal is judged, not that the game meets it.
  for (size_t i = 2; i < rows.size(); ++i)
    EXPECT_TRUE(rows[i].find("✔") != std::string::npos || rows[i].find("✘") != std::string::npos) << rows[i];
  EXPECT_EQ(DelvonTesting::ReadWholeFile(folder / "one" / "goals.txt"), one.out);

  // Another seed plays other games; the perfect pilot plays its own.
  const auto other = Balance("--players 3 --levels 2 --seed 2", "other");
  ASSERT_EQ(other.exitCode, 0) << other.err;
  // Players and levels match the first run, and the job count was shown above not to matter, so
  // the seed has to account for the difference.
  EXPECT_NE(LinesOf("other"), lines);
  const auto perfect = Balance("--players 3 --levels 2 --pilot perfect", "perfect");
  ASSERT_EQ(perfect.exitCode, 0) << perfect.err;
  EXPECT_NE(LinesOf("perfect"), lines);
}

TEST_F(BalanceCommand, BadValuesExitTwoWithOneLine) {
  for (const char* arguments : {"--players 0", "--levels 0", "--pilot robot", "--jobs 0", "--seed x",
                                "--assets /no/such/folder", "--frames 3"}) {
    const auto result = Balance(arguments, "bad");
    EXPECT_EQ(result.exitCode, 2) << arguments << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << arguments << ": " << result.err;
    // The cases share the folder "bad", so a file written by one would make the later ones fail
    // too.
    EXPECT_FALSE(fs::exists(folder / "bad" / "levels.jsonl")) << arguments;
  }
}

TEST_F(BalanceCommand, AnAssetThatDoesNotLoadStopsTheRun) {
  fs::create_directories(folder / "assets");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command starts.
  std::ofstream(folder / "assets" / "level.json") << "{\"Timer\": {\"Duration\": 0}}";
  const auto result = Balance("--players 1 --levels 1 --assets '" + (folder / "assets").string() + "'", "broken");
  // Exit code 1 keeps a failed load apart from a refused argument, which gives 2.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("level.json"), std::string::npos) << result.err;
}

}  // namespace

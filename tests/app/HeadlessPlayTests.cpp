// `delvon play --headless`: the built program autoplays levels, repeatably, and saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/RunDelvon.h"

namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The lines of `text` that the program wrote itself (the log's lines start "info:" or "error:").
std::vector<std::string> ProgramLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("delvon:", 0) == 0) lines.push_back(line);
  return lines;
}

// Runs a shell script (bash) in `folder` whose last command's status is the result's exit code;
// its stderr is captured, its stdout is the script's business.
DelvonTesting::RunResult RunScript(const std::string& script, const fs::path& folder) {
  const fs::path file = folder / "run.sh";
  std::ofstream(file) << "delvon='" << DELVON_BINARY << "'\n" << script << "\n";
  const fs::path err = folder / "script-stderr.txt";
  const int status =
      std::system(("bash '" + file.string() + "' 2>'" + err.string() + "'").c_str());
  DelvonTesting::RunResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = DelvonTesting::ReadWholeFile(err);
  return result;
}

class HeadlessPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-headless");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }
  // The run's output goes to a folder of its own, so runs on other data folders can go side by side.
  DelvonTesting::RunResult Play(const std::string& data, int levels, int seed = 1) const {
    const fs::path output = folder / ("output-" + data);
    fs::create_directories(output);
    return DelvonTesting::RunDelvon("play --headless --levels " + std::to_string(levels) +
                                        " --seed " + std::to_string(seed) + " --clock 2026-06-01T10:00:00 --data-dir '" +
                                        (folder / data).string() + "'",
                                    output);
  }
  std::future<DelvonTesting::RunResult> PlayAside(const std::string& data, int levels, int seed = 1) const {
    return std::async(std::launch::async, [=, this] { return Play(data, levels, seed); });
  }
  fs::path folder;
};

TEST_F(HeadlessPlay, SameSeedAndClockPrintTheSameLevelsAndTheNextRunReadsTheSaves) {
  auto fresh = PlayAside("fresh", 2);
  const auto first = Play("data", 2);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto lines = Lines(first.out);
  ASSERT_EQ(lines.size(), 2u);
  for (const char* member : {"level", "end", "spots_dug", "spots_total", "coins", "lifetime_coins",
                             "offline_claimed", "daily_claimed", "island_level", "power", "energy_max", "time_remaining",
                             "frames", "night", "caught", "upgrades"})
    EXPECT_TRUE(lines[0].contains(member)) << member;
  for (const char* stat : {"power", "energy", "offline"}) EXPECT_TRUE(lines[0]["upgrades"].contains(stat)) << stat;
  EXPECT_EQ(lines[1]["level"], 2);
  for (const char* key : {"CoinsSave", "EnergyLevelSave", "DiggingLevelSave", "OfflineRewardSave"})
    EXPECT_TRUE(fs::exists(folder / "data" / (std::string(key) + ".json"))) << key;

  EXPECT_EQ(fresh.get().out, first.out);

  const auto next = Play("data", 1);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const auto nextLines = Lines(next.out);
  ASSERT_EQ(nextLines.size(), 1u);
  EXPECT_GT(nextLines[0]["lifetime_coins"].get<int>(), lines[1]["lifetime_coins"].get<int>())
      << "the wallet carried over from the saved run";
}

// From the menu the autopilot claims the calendar's prize before the first level; the services
// started behind the accepted privacy gate record the levels in the data folder.
TEST_F(HeadlessPlay, FromTheMenuTheDailyPrizeIsClaimedAndTheLevelsAreRecorded) {
  const auto run = DelvonTesting::RunDelvon(
      "play --headless --from-menu --levels 2 --seed 1 --clock 2026-06-01T10:00:00 --data-dir '" +
          (folder / "data").string() + "'",
      folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["daily_claimed"], 50);
  EXPECT_EQ(lines[1]["daily_claimed"], 0);
  EXPECT_GE(lines[0]["lifetime_coins"].get<int>(), 50);
  std::ifstream analytics(folder / "data" / "analytics.jsonl");
  std::string text((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(R"("name":"initialize")"), std::string::npos);
  EXPECT_NE(text.find(R"("name":"check_dependencies")"), std::string::npos);
}

// Ten seeded levels hold days and nights and repeat exactly; a catch by the night's pursuer ends
// its level as energy spent.
TEST_F(HeadlessPlay, TenSeededLevelsHoldDaysAndNightsAndRepeat) {
  auto second = PlayAside("b", 10, 2);
  const auto first = Play("a", 10, 2);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto lines = Lines(first.out);
  ASSERT_EQ(lines.size(), 10u);
  int nights = 0;
  for (const auto& line : lines) {
    nights += line["night"].get<bool>();
    if (line["caught"].get<bool>()) {
      EXPECT_TRUE(line["night"].get<bool>()) << line;
      EXPECT_EQ(line["end"], "out_of_energy") << line;
    }
  }
  EXPECT_GT(nights, 0);
  EXPECT_LT(nights, 10);
  EXPECT_EQ(second.get().out, first.out);
}

// The loop closes: levels end on their end screen, upgrades are bought through its buttons, and
// islands get finished once the power allows; a return the next day is paid for the time away,
// one three hours after the first start is not.
TEST_F(HeadlessPlay, TwentyLevelsBuyUpgradesFinishIslandsAndTheNextDayPaysTheTimeAway) {
  const auto run = Play("data", 20, 7);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 20u);
  int finished = 0, bought = 0, previous = 0;
  for (const auto& line : lines) {
    finished += line["end"] == "all_dug";
    const auto& upgrades = line["upgrades"];
    const int levels = upgrades["power"].get<int>() + upgrades["energy"].get<int>() + upgrades["offline"].get<int>();
    EXPECT_GE(levels, previous) << line;
    if (levels > previous) {
      ++bought;
      EXPECT_LT(line["coins"].get<int>(), line["lifetime_coins"].get<int>()) << "spent coins: " << line;
    }
    previous = levels;
    EXPECT_LE(line["coins"].get<int>(), line["lifetime_coins"].get<int>()) << line;
    EXPECT_EQ(line["offline_claimed"], 0) << "the same day: nothing to claim";
  }
  EXPECT_GE(bought, 3);
  EXPECT_GE(finished, 5) << run.out;
  EXPECT_GE(lines.back()["island_level"].get<int>(), finished);

  fs::copy(folder / "data", folder / "soon", fs::copy_options::recursive);
  const auto nextDay = DelvonTesting::RunDelvon(
      "play --headless --seed 7 --clock 2026-06-02T06:00:00 --data-dir '" + (folder / "data").string() + "'", folder);
  ASSERT_EQ(nextDay.exitCode, 0) << nextDay.err;
  const auto later = Lines(nextDay.out);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_GT(later[0]["offline_claimed"].get<int>(), 0) << later[0];
  EXPECT_GE(later[0]["lifetime_coins"].get<int>(),
            lines.back()["lifetime_coins"].get<int>() + later[0]["offline_claimed"].get<int>());

  const auto soon = DelvonTesting::RunDelvon(
      "play --headless --seed 7 --clock 2026-06-01T13:00:00 --data-dir '" + (folder / "soon").string() + "'", folder);
  ASSERT_EQ(soon.exitCode, 0) << soon.err;
  ASSERT_EQ(Lines(soon.out).size(), 1u);
  EXPECT_EQ(Lines(soon.out)[0]["offline_claimed"], 0);
}

TEST_F(HeadlessPlay, BadArgumentsExitWithOneLine) {
  for (const char* arguments : {"play --headless --levels 0", "play --headless --fps x",
                                "play --levels 2", "play --headless --clock soon",
                                "play --headless --screenshot shot.png", "play --chaos",
                                "play --screenshot ''", "play --size 100x100", "play --size wide",
                                "play --headless --size 800x600", "play --headless --ads --ads-fill-rate 1.5",
                                "play --headless --ads --ads-latency-ms -1",
                                "play --headless --ads-fill-rate 0.5"}) {
    const auto result = DelvonTesting::RunDelvon(arguments, folder);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.out.empty()) << arguments;
  }
}

// Every way the records can fail to reach the disk. The run still plays and leaves, logs what
// failed, and ends with status 1 and one line of its own.
struct UnsavableFolder {
  const char* name;
  // Prepares `folder` and returns the data folder to pass; empty when the case cannot be made.
  fs::path (*prepare)(const fs::path& folder);
};
void PrintTo(const UnsavableFolder& folder, std::ostream* out) { *out << folder.name; }

fs::path FileWhereTheFolderShouldBe(const fs::path& folder) {
  std::ofstream(folder / "data") << "not a folder";
  return folder / "data";
}
fs::path FolderOnAFileSystemThatTakesNoFiles(const fs::path&) { return "/proc/self"; }
fs::path FolderWithoutWritePermission(const fs::path& folder) {
  const fs::path data = folder / "data";
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  // Root writes there all the same: then this case cannot be made on this machine.
  const fs::path probe = data / "probe";
  if (std::ofstream(probe) << "x") {
    fs::remove(probe);
    fs::permissions(data, fs::perms::owner_all);
    return {};
  }
  return data;
}

class HeadlessPlayUnsaved : public ::testing::TestWithParam<UnsavableFolder> {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-unsaved");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder / "data", fs::perms::owner_all, ignored);
    DelvonTesting::RemoveFolder(folder);
  }
  fs::path folder;
};

TEST_P(HeadlessPlayUnsaved, FailsWithOneLineAfterPlaying) {
  const fs::path data = GetParam().prepare(folder);
  if (data.empty()) GTEST_SKIP() << "this account can write into any folder";
  const auto result = DelvonTesting::RunDelvon(
      "play --headless --levels 1 --seed 1 --data-dir '" + data.string() + "'", folder);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(Lines(result.out).size(), 1u) << "the level was played and reported";
  const auto own = ProgramLines(result.err);
  ASSERT_EQ(own.size(), 1u) << result.err;
  EXPECT_NE(own[0].find("could not be saved"), std::string::npos) << own[0];
  EXPECT_NE(result.err.find("error: Could not write"), std::string::npos)
      << "the log names what failed";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, HeadlessPlayUnsaved,
    ::testing::Values(UnsavableFolder{"FileWhereTheFolderShouldBe", &FileWhereTheFolderShouldBe},
                      UnsavableFolder{"FolderOnAFileSystemThatTakesNoFiles",
                                      &FolderOnAFileSystemThatTakesNoFiles},
                      UnsavableFolder{"FolderWithoutWritePermission", &FolderWithoutWritePermission}),
    [](const auto& info) { return std::string(info.param.name); });

// Level lines that cannot be written fail the run; the records are still saved on the way out.
TEST_F(HeadlessPlay, UnwritableStdoutFailsWithOneLineAndStillSaves) {
  struct Case {
    const char* name;
    const char* script;  // $delvon and $args are set; the script's status is the run's
  };
  const Case cases[] = {
      {"full", "\"$delvon\" $args >/dev/full"},
      {"closed", "\"$delvon\" $args >&-"},
      {"pipe without a reader", "\"$delvon\" $args | true; exit ${PIPESTATUS[0]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = folder / (std::string("data-") + std::to_string(&c - cases));
    const auto result = RunScript("args='play --headless --levels 2 --seed 1 --data-dir " +
                                      data.string() + "'\n" + c.script,
                                  folder);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const auto own = ProgramLines(result.err);
    ASSERT_EQ(own.size(), 1u) << result.err;
    EXPECT_NE(own[0].find("stdout"), std::string::npos) << own[0];
    EXPECT_TRUE(fs::exists(data / "CoinsSave.json")) << "the records are saved all the same";
  }
}

}  // namespace

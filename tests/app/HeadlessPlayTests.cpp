// `delvon play --headless`: the built program autoplays levels, repeatably, and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

class HeadlessPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-headless");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }
  DelvonTesting::RunResult Play(const std::string& data, int levels) const {
    return DelvonTesting::RunDelvon("play --headless --levels " + std::to_string(levels) +
                                        " --seed 1 --clock 2026-06-01T10:00:00 --data-dir '" +
                                        (folder / data).string() + "'",
                                    folder);
  }
  fs::path folder;
};

TEST_F(HeadlessPlay, SameSeedAndClockPrintTheSameLevelsAndTheNextRunReadsTheSaves) {
  const auto first = Play("data", 2);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto lines = Lines(first.out);
  ASSERT_EQ(lines.size(), 2u);
  for (const char* member : {"level", "end", "spots_dug", "spots_total", "coins", "lifetime_coins",
                             "island_level", "power", "energy_max", "time_remaining", "frames"})
    EXPECT_TRUE(lines[0].contains(member)) << member;
  EXPECT_EQ(lines[1]["level"], 2);
  for (const char* key : {"CoinsSave", "EnergyLevelSave", "DiggingLevelSave", "OfflineRewardSave"})
    EXPECT_TRUE(fs::exists(folder / "data" / (std::string(key) + ".json"))) << key;

  const auto again = Play("fresh", 2);
  EXPECT_EQ(again.out, first.out);

  const auto next = Play("data", 1);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const auto nextLines = Lines(next.out);
  ASSERT_EQ(nextLines.size(), 1u);
  EXPECT_GT(nextLines[0]["lifetime_coins"].get<int>(), lines[1]["lifetime_coins"].get<int>())
      << "the wallet carried over from the saved run";
}

TEST_F(HeadlessPlay, BadArgumentsExitWithOneLine) {
  for (const char* arguments : {"play --headless --levels 0", "play --headless --fps x",
                                "play --levels 2", "play --headless --clock soon",
                                "play --headless --screenshot shot.png"}) {
    const auto result = DelvonTesting::RunDelvon(arguments, folder);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.out.empty()) << arguments;
  }
}

}  // namespace

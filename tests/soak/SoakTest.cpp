// `delvon play --headless --chaos`: the built program soaks levels, and a broken invariant ends
// the run with the seed, level, frame and invariant on one line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-soak");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }

  Outcome Chaos(const std::string& arguments, const fs::path& data) const {
    const std::string command = std::string("'") + DELVON_BINARY +
                                "' play --headless --chaos --data-dir '" + data.string() + "' " +
                                arguments + " >'" + (folder / "out").string() + "' 2>'" +
                                (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(folder / "out"),
            ReadAll(folder / "err")};
  }

  // The lines the program wrote itself (the log's start "info:" or "error:").
  static std::vector<std::string> OwnLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("info: ", 0) != 0 && line.rfind("error: ", 0) != 0) lines.push_back(line);
    return lines;
  }

  fs::path folder;
};

// 200 levels in all: four seeds of fifty, side by side. One level in twenty is left to end by
// itself, so a run of fifty may have none: these seeds' runs each have some.
class SoakSeeds : public Soak, public ::testing::WithParamInterface<int> {};

TEST_P(SoakSeeds, FiftyLevelsKeepEveryInvariant) {
  const Outcome run = Chaos("--levels 50 --seed " + std::to_string(GetParam()), folder / "data");
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
  EXPECT_EQ(OwnLines(run.err), std::vector<std::string>{});

  std::istringstream in(run.out);
  std::set<std::string> reasons;
  int level = 0, lifetime = 0;
  for (std::string line; std::getline(in, line);) {
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["level"], ++level);
    reasons.insert(json["end"].get<std::string>());
    EXPECT_GE(json["lifetime_coins"].get<int>(), lifetime) << line;
    lifetime = json["lifetime_coins"].get<int>();
  }
  EXPECT_EQ(level, 50);
  EXPECT_GT(lifetime, 0) << "levels were dug, not only stirred";
  for (const char* reason : {"reloaded", "main_menu", "restarted"})
    EXPECT_TRUE(reasons.count(reason)) << reason;
  EXPECT_TRUE(reasons.count("all_dug") || reasons.count("time_up") || reasons.count("out_of_energy"))
      << "some levels end by themselves";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakSeeds, ::testing::Values(20260101, 20260102, 20260104, 20260105));

TEST_F(Soak, ABrokenInvariantPrintsSeedLevelFrameAndInvariantAndExits1) {
  // Nothing can be saved (a folder that takes no files), so the first restart after a win
  // loads fewer lifetime coins.
  const Outcome run = Chaos("--levels 200 --seed 3", "/proc/self");
  EXPECT_EQ(run.exitCode, 1);
  const auto own = OwnLines(run.err);
  ASSERT_EQ(own.size(), 1u) << run.err;
  EXPECT_EQ(own[0].rfind("delvon: chaos seed 3, level ", 0), 0u) << own[0];
  EXPECT_NE(own[0].find(", frame "), std::string::npos) << own[0];
  EXPECT_NE(own[0].find(": lifetime coins fell from "), std::string::npos) << own[0];
}

TEST_F(Soak, WithoutASeedOneIsDrawnAndPrintedAndRepeatsTheRun) {
  const Outcome drawn = Chaos("--levels 3", folder / "a");
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  const auto own = OwnLines(drawn.err);
  ASSERT_EQ(own.size(), 1u) << drawn.err;
  ASSERT_EQ(own[0].rfind("seed ", 0), 0u) << own[0];
  const Outcome again = Chaos("--levels 3 --seed " + own[0].substr(5), folder / "b");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, drawn.out);
}

}  // namespace

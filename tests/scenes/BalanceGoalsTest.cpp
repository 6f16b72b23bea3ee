// The feel goals measured on small hand-made sets of level lines, and the line a balance run
// writes read back by the goals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Format.h"
#include "scenes/AutoplaySession.h"
#include "scenes/BalanceGoals.h"
#include "scenes/BalanceRun.h"

namespace {

using namespace Delvon::Scenes;

// One level as a test states it. The defaults make a day level won in 70 s with 100 coins and no
// upgrade, so a test names just the fields it cares about. Designated initializers must follow the
// declaration order, so reordering the fields breaks the tests that use them.
struct L {
  int player = 0;
  int level = 1;
  const char* end = "all_dug";
  int island = 0;  // after the level
  bool night = false;
  bool caught = false;
  bool caughtDigging = false;
  // Text() turns a negative value into JSON null, meaning no catch warning.
  float warning = -1;  // none
  float time = 70;
  int collected = 100;
  // Power, energy, offline, as they stand after the level: totals so far, not what was bought in
  // it.
  std::array<int, 3> upgrades{};
};

// Writes the level as the JSON line ParseBalanceLevel reads, so the goals are tested through the
// real parser. Doubled braces are literal ones for the formatter. The end-screen reason, wallet
// and island seed are fixed fillers.
std::string Text(const L& l) {
  return Engine::Format(
      "{{\"level\":{0},\"end\":\"{1}\",\"island_level\":{2},\"night\":{3},\"caught\":{4},"
      "\"upgrades\":{{\"power\":{5},\"energy\":{6},\"offline\":{7}}},\"end_screen\":{{\"reason\":\"x\","
      "\"collected\":{8},\"wallet\":0}},\"player\":{9},\"time_used\":{10},\"island_seed\":3,"
      "\"caught_digging\":{11},\"catch_warning\":{12}}}",
      l.level, l.end, l.island, l.night ? "true" : "false", l.caught ? "true" : "false", l.upgrades[0],
      l.upgrades[1], l.upgrades[2], l.collected, l.player, l.time, l.caughtDigging ? "true" : "false",
      l.warning < 0 ? std::string("null") : Engine::Format("{0}", l.warning));
}

// A refused line fails the test with its error and is left out, and the other lines are still
// parsed. Figures checked after such a failure rest on fewer levels.
std::vector<BalanceLevel> Parse(const std::vector<L>& lines) {
  std::vector<BalanceLevel> levels;
  for (const L& l : lines) {
    std::string error;
    auto level = ParseBalanceLevel(Text(l), &error);
    EXPECT_TRUE(level) << error << ": " << Text(l);
    if (level) levels.push_back(*level);
  }
  return levels;
}

// `count` levels of one player, each with what `make` gives it for its number (from 1).
template <class Make>
void Levels(std::vector<L>& into, int player, int count, Make make) {
  // The player and level number are set after `make` runs, so they override whatever it returned.
  // Calls run in level order, which lets a lambda carry a running island count from one level to
  // the next.
  for (int n = 1; n <= count; ++n) {
    L l = make(n);
    l.player = player;
    l.level = n;
    into.push_back(l);
  }
}

// `index` is the goal's place in the MeasureGoals result, and the tests below take 0 to 7 in turn.
// Reordering the goals there would point these tests at the wrong rows; an index past the end
// throws.
GoalRow Goal(const std::vector<L>& lines, size_t index) { return MeasureGoals(Parse(lines)).at(index); }

TEST(BalanceGoals, FirstIslandCountsPlayersWhoClearItByTheirThirdLevel) {
  std::vector<L> lines;
  // Players 0 to 3 clear it at levels 1, 2, 3, 3; player 4 only at level 5.
  for (int player = 0; player < 5; ++player) {
    // Player 3 is the exception to player + 1, which would give level 4; clearing at 3 makes four
    // of the five players early enough.
    const int clearAt = player == 3 ? 3 : player + 1;
    Levels(lines, player, 5, [&](int n) {
      return L{.end = n == clearAt ? "all_dug" : "time_up", .island = n >= clearAt ? 1 : 0};
    });
  }
  GoalRow row = Goal(lines, 0);
  EXPECT_EQ(row.measured, "80 % (4 of 5)");
  EXPECT_TRUE(row.met);
  // Dropping one early player moves the share from 4 of 5 to 3 of 4, which brackets the bound: 80
  // % meets it, 75 % does not.
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const L& l) { return l.player == 0; }), lines.end());
  row = Goal(lines, 0);
  EXPECT_EQ(row.measured, "75 % (3 of 4)");
  EXPECT_FALSE(row.met);
}

// With gaps 1, 2, 4 and 3 the sorted middle pair is 2 and 3, and the expected median is the lower
// one, not 2.5. The levels after the last clear count as a gap too, so a player who never clears
// an island still shows up, with 10.
TEST(BalanceGoals, IslandGapsRunFromClearToClearAndIncludeTheOpenEnd) {
  struct Case {
    std::vector<int> clears;  // levels that clear an island, of 10 played
    std::string measured;
    bool met;
  };
  const std::vector<Case> cases = {
      {{1, 3, 7}, "median 2, 90th percentile 4", true},          // gaps 1, 2, 4 and 3 open
      {{2, 4, 6, 8, 10}, "median 2, 90th percentile 2", true},   // no open end
      {{5}, "median 5, 90th percentile 5", false},               // 5, then 5 open
      {{}, "median 10, 90th percentile 10", false},              // never cleared
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "median 1, 90th percentile 1", true},
  };
  for (const Case& c : cases) {
    std::vector<L> lines;
    int island = 0;
    Levels(lines, 0, 10, [&](int n) {
      const bool clear = std::find(c.clears.begin(), c.clears.end(), n) != c.clears.end();
      // Counted before the return because a level's island is the one reached after it: a clear at
      // level 3 already shows in level 3's line.
      island += clear;
      return L{.end = clear ? "all_dug" : "time_up", .island = island};
    });
    const GoalRow row = Goal(lines, 1);
    EXPECT_EQ(row.measured, c.measured) << c.clears.size() << " clears";
    EXPECT_EQ(row.met, c.met) << c.measured;
  }
}

// Upgrades are running totals, so ten levels at {2, 2, 2} are 6 upgrades, not 60. With the other
// player's 4 that makes 10 over 20 levels. The nines at levels 11 and 12 would spoil the figure if
// they were counted.
TEST(BalanceGoals, UpgradePaceCountsLevelsOneToTenOnly) {
  std::vector<L> lines;
  Levels(lines, 0, 12, [](int n) { return L{.upgrades = n >= 11 ? std::array{9, 9, 9} : std::array{2, 2, 2}}; });
  Levels(lines, 1, 10, [](int) { return L{.upgrades = {1, 2, 1}}; });
  GoalRow row = Goal(lines, 2);
  EXPECT_EQ(row.measured, "every 2.0 levels");  // 20 levels, 10 upgrades
  EXPECT_TRUE(row.met);
  std::vector<L> slow;
  Levels(slow, 0, 10, [](int) { return L{.upgrades = {2, 1, 1}}; });
  row = Goal(slow, 2);
  EXPECT_EQ(row.measured, "every 2.5 levels");
  EXPECT_FALSE(row.met);
  // With no upgrade there is nothing to divide the levels by, so the row says so in words.
  std::vector<L> none;
  Levels(none, 0, 3, [](int) { return L{}; });
  EXPECT_EQ(Goal(none, 2).measured, "no upgrade bought");
}

TEST(BalanceGoals, LosingStreaksNeedThreeLossesInARow) {
  std::vector<L> lines;
  // Four losses, but a win splits them into pairs, so no streak reaches three. The next list has
  // three in a row with mixed reasons: running out of time and out of energy both count as losses.
  const char* twoAndTwo[] = {"time_up", "out_of_energy", "all_dug", "time_up", "time_up", "all_dug"};
  const char* three[] = {"all_dug", "time_up", "out_of_energy", "time_up", "all_dug", "all_dug"};
  Levels(lines, 0, 6, [&](int n) { return L{.end = twoAndTwo[n - 1]}; });
  for (int player = 1; player < 20; ++player) Levels(lines, player, 6, [](int) { return L{}; });
  GoalRow row = Goal(lines, 3);
  EXPECT_EQ(row.measured, "0 % (0 of 20)");
  EXPECT_TRUE(row.met);
  // One of 21 is 4.8 %, shown rounded as 5 %, and still meets the goal; a second such player makes
  // 2 of 22, about 9 %, and misses it.
  Levels(lines, 20, 6, [&](int n) { return L{.end = three[n - 1]}; });
  row = Goal(lines, 3);
  EXPECT_EQ(row.measured, "5 % (1 of 21)");
  EXPECT_TRUE(row.met);
  Levels(lines, 21, 6, [&](int n) { return L{.end = three[n - 1]}; });
  EXPECT_FALSE(Goal(lines, 3).met);
}

// With five won levels the middle 80 % reaches from the shortest to the longest, so a single
// outlier is enough to miss the goal.
TEST(BalanceGoals, WonLevelLengthTakesTheMedianAndTheMiddleEightyPercent) {
  struct Case {
    std::vector<float> won;
    std::string measured;
    bool met;
  };
  const std::vector<Case> cases = {
      {{50, 60, 70, 80, 100}, "median 70.0 s, 80 % within 50.0–100.0 s", true},
      {{50, 60, 70, 80, 130}, "median 70.0 s, 80 % within 50.0–130.0 s", false},  // one too long
      {{40, 60, 70, 80, 100}, "median 70.0 s, 80 % within 40.0–100.0 s", false},  // one too short
      {{46, 50, 55, 58, 100}, "median 55.0 s, 80 % within 46.0–100.0 s", false},  // median too short
  };
  for (const Case& c : cases) {
    std::vector<L> lines;
    Levels(lines, 0, static_cast<int>(c.won.size()), [&](int n) { return L{.time = c.won[n - 1]}; });
    // A lost level's length is no won level's.
    lines.push_back(L{.level = 99, .end = "time_up", .time = 5});
    const GoalRow row = Goal(lines, 4);
    EXPECT_EQ(row.measured, c.measured);
    EXPECT_EQ(row.met, c.met) << c.measured;
  }
}

TEST(BalanceGoals, NightsCompareWinRatesWarningsAndDigsAtTheCatch) {
  std::vector<L> lines;
  // Days: 4 won of 4. Nights: 3 won of 4; the lost one caught walking, 3 s after the chase began.
  Levels(lines, 0, 4, [](int) { return L{}; });
  // Three of four nights won against all days won gives the ratio 0.75.
  Levels(lines, 1, 4, [](int n) {
    return n == 4 ? L{.end = "out_of_energy", .night = true, .caught = true, .warning = 3.0f} : L{.night = true};
  });
  GoalRow row = Goal(lines, 5);
  EXPECT_EQ(row.measured, "nights 75 % vs days 100 % won (0.75×); warning 3.0 s; 0 % of catches digging");
  EXPECT_TRUE(row.met);
  // Two more night catches, both while digging, a second after the chase began.
  for (int n = 5; n <= 6; ++n)
    lines.push_back(L{.player = 1, .level = n, .end = "out_of_energy", .night = true, .caught = true,
                      .caughtDigging = true, .warning = 1.0f});
  // Now 3 of 6 nights are won, and 2 of 3 catches came while digging. Warnings of 3, 1 and 1 s
  // give 1.0 s, not their mean of about 1.7 s.
  row = Goal(lines, 5);
  EXPECT_EQ(row.measured, "nights 50 % vs days 100 % won (0.50×); warning 1.0 s; 67 % of catches digging");
  EXPECT_FALSE(row.met);
}

TEST(BalanceGoals, CoinGrowthComparesTheTenthIslandWithTheFirst) {
  std::vector<L> lines;
  // Two levels on island 1 (one lost, paying 60), then islands 2 to 10 one level each.
  int island = 0;
  // A level is played on the island after those already cleared. Levels 1 and 2 both start with
  // none cleared, so island 1 averages (60 + 120) / 2 = 90. Level 11 starts with nine cleared and
  // pays 160 on island 10: 160 / 90 = 1.78.
  Levels(lines, 0, 11, [&](int n) {
    L l{.end = n == 1 ? "time_up" : "all_dug", .collected = n == 1 ? 60 : (n == 11 ? 160 : 120)};
    if (n > 1) ++island;
    l.island = island;
    return l;
  });
  const GoalRow row = Goal(lines, 6);
  EXPECT_EQ(row.measured, "1.78× (160 vs 90 a level)");
  EXPECT_TRUE(row.met);
  std::vector<L> short_;
  Levels(short_, 0, 3, [](int) { return L{.end = "time_up"}; });
  EXPECT_EQ(Goal(short_, 6).measured, "no level played on island 10");
  EXPECT_FALSE(Goal(short_, 6).met);
}

TEST(BalanceGoals, OfflinePayIsTenHoursAtTheOfflineLevelHeldAgainstFiveLevels) {
  // Five levels on island 1 paying 100 each; the offline level bought after the second.
  std::vector<L> lines;
  // The line of level 2 already shows the purchase, but it first counts for the level after it.
  // The mean is (2 × 450 + 3 × 900) / 5 = 720, held against 5 × 100 coins. No level is won, so all
  // five stay on island 1.
  Levels(lines, 0, 5, [](int n) { return L{.end = "time_up", .upgrades = {0, 0, n >= 2 ? 1 : 0}}; });
  GoalRow row = Goal(lines, 7);
  // Levels 1 and 2 start at offline level 0 (450), levels 3 to 5 at level 1 (900): a mean of 720.
  EXPECT_EQ(row.measured, "up to 1.44× (island 1: 720 vs 500)");
  EXPECT_FALSE(row.met);
  EXPECT_NE(row.note.find("offline rate is fixed"), std::string::npos);
  std::vector<L> fair;
  Levels(fair, 0, 5, [](int) { return L{.end = "time_up"}; });
  row = Goal(fair, 7);
  EXPECT_EQ(row.measured, "up to 0.90× (island 1: 450 vs 500)");
  EXPECT_TRUE(row.met);
  // An island played fewer than five times says nothing.
  fair.pop_back();
  // Four levels remain after the pop, one short of what an island needs to be judged.
  EXPECT_EQ(Goal(fair, 7).measured, "no island played enough");
}

// Guards the writer and the parser against drifting apart: a filled result is written by
// BalanceLine and must come back field by field. The fractions 61.5 and 1.25 are exact in binary,
// so they can be compared for equality.
TEST(BalanceGoals, TheLineARunWritesIsTheLineTheGoalsRead) {
  LevelResult result;
  result.level = 7;
  result.end = "out_of_energy";
  result.islandLevel = 3;
  result.night = true;
  result.caught = true;
  result.upgradePower = 2;
  result.upgradeEnergy = 1;
  result.upgradeOffline = 1;
  result.endScreenReason = "caught";
  result.endScreenCollected = 42;
  result.timeUsed = 61.5f;
  result.islandSeed = 99;
  result.caughtDigging = true;
  result.catchWarning = 1.25f;
  const std::string line = BalanceLine(result, 12);
  std::string error;
  const std::optional<BalanceLevel> level = ParseBalanceLevel(line, &error);
  ASSERT_TRUE(level) << error << ": " << line;
  EXPECT_EQ(level->player, 12);
  EXPECT_EQ(level->level, 7);
  EXPECT_EQ(level->end, "out_of_energy");
  EXPECT_EQ(level->islandLevel, 3);
  EXPECT_TRUE(level->night && level->caught && level->caughtDigging);
  EXPECT_EQ(level->catchWarning, 1.25f);
  EXPECT_EQ(level->timeUsed, 61.5f);
  EXPECT_EQ(level->collected, 42);
  EXPECT_EQ(level->upgrades, (std::array{2, 1, 1}));
  EXPECT_NE(line.find("\"island_seed\":99"), std::string::npos);
  // The closing brace is cut off before comparing, because the balance line carries on the same
  // JSON object with its own members.
  EXPECT_EQ(line.find(result.ToJson().substr(0, result.ToJson().size() - 1)), 0u) << "the headless line first";

  // Without a catch the warning has to come back as no value, not as a zero that would count as a
  // warning.
  result.caught = false;
  result.caughtDigging = false;
  result.catchWarning.reset();
  const auto uncaught = ParseBalanceLevel(BalanceLine(result, 0), &error);
  ASSERT_TRUE(uncaught) << error;
  EXPECT_FALSE(uncaught->catchWarning);

  // A line without a member the goals need is refused, naming it.
  std::string broken = line;
  // 11 is the length of the key with its quotes. Renaming it keeps the line valid JSON, so the
  // refusal can come only from the missing member.
  broken.replace(broken.find("\"time_used\""), 11, "\"time_spent\"");
  EXPECT_FALSE(ParseBalanceLevel(broken, &error));
  EXPECT_NE(error.find("time_used"), std::string::npos) << error;
}

// Columns are as wide as their longest cell, header included, plus two spaces. A note is printed
// only beside a missed goal, so "unused" must not appear.
TEST(BalanceGoals, TheTableShowsEveryGoalWithItsFigureAndMark) {
  const std::vector<GoalRow> rows = {{"first goal", "12 %", false, "a fixed rule"}, {"second", "3 s", true, "unused"}};
  const std::string table = GoalTable(rows);
  EXPECT_EQ(table,
            "goal        measured\n"
            "first goal  12 %      ✘ a fixed rule\n"
            "second      3 s       ✔\n");
}

}  // namespace

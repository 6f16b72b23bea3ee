#pragma once
// The feel goals of the game, measured on the level lines of a balance run (levels.jsonl): each
// goal with its measured figure and whether it holds.
//
// How each is measured (players are told apart by "player", their levels by "level"):
// - first island: the share of players whose island level is 1 or more after one of their
//   levels 1 to 3;
// - islands cleared: the levels from one cleared island to the next (from level 0 for the
//   first), and at the end the levels played since the last one (counted as they stand); the
//   median and the 90th percentile;
// - upgrades: the levels 1 to 10 played (fewer when the run is shorter) over the upgrades bought
//   by then, over all players;
// - losing streaks: the share of players who lose 3 levels in a row (a level is won when every
//   spot was dug);
// - won level length: "time_used" of the won levels: the median, and the 10th and 90th
//   percentiles for the range;
// - nights: the share of night levels won over the share of day levels won; the median
//   "catch_warning" of the catches; the share of catches that came during a dig;
// - coins by island: the mean of what a level's treasure paid ("end_screen.collected") on the
//   10th island over that on the 1st (a level is on island k when the island level before it
//   was k - 1);
// - offline: on each island played at least 5 times, 10 hours away at the offline level held at
//   the level's start (the offline rate is fixed: 450 coins per 10 hours, and 450 more for each
//   offline level) over 5 levels' pay there (5 times the mean "end_screen.collected"); the
//   largest of these.
// Percentiles are nearest-rank.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Delvon::Scenes {

// The members of a level line the goals read.
struct BalanceLevel {
  int player = 0;
  int level = 0;
  std::string end;
  int islandLevel = 0;  // after the level
  bool night = false;
  bool caught = false;
  bool caughtDigging = false;
  std::optional<float> catchWarning;
  float timeUsed = 0;
  int collected = 0;                   // what the level's treasure paid
  std::array<int, 3> upgrades{};       // power, energy, offline after the level
};

// One line of levels.jsonl; none (with the reason in `error`) when a member is missing or of
// another type.
std::optional<BalanceLevel> ParseBalanceLevel(std::string_view line, std::string* error = nullptr);

struct GoalRow {
  std::string goal;      // the goal as the table states it
  std::string measured;  // the figure found
  bool met = false;
  std::string note;      // with a goal not met: the fixed rule that stands in the way, if one does
};

// The eight goals, in the table's order.
std::vector<GoalRow> MeasureGoals(const std::vector<BalanceLevel>& levels);

// The goals as a table of text lines: goal, measured figure, ✔ or ✘ (and the note).
std::string GoalTable(const std::vector<GoalRow>& rows);

}  // namespace Delvon::Scenes

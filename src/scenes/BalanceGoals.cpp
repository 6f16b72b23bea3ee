/*
 * Turns the logged levels of many simulated or real players into a table of balance goals, each
 * with its measured figure and whether it is met. ParseBalanceLevel reads one JSON line into a
 * level, MeasureGoals groups the levels by player and derives the island and offline level each
 * was started on, and one function per goal reduces that to a GoalRow. GoalTable then lays the
 * rows out as aligned text. The groupings hold pointers into the caller's vector of levels, so
 * that vector must stay unchanged while MeasureGoals runs.
 */
#include "scenes/BalanceGoals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/math/Format.h"

namespace Delvon::Scenes {
namespace {

using Json = nlohmann::json;

// The goal texts below spell out the first four of these numbers again, and OfflinePay's note
// repeats the 450, so a changed constant needs its text changed with it.
constexpr int FirstIslandBy = 3;
constexpr int UpgradeLevels = 10;
constexpr int LossStreak = 3;
constexpr int OfflineLevelsCompared = 5;
constexpr int MinLevelsOnIsland = 5;  // an island played fewer times says too little of its pay
constexpr double OfflineBase = 450;   // coins per 10 hours at offline level 0, and per level more

// Nearest-rank percentile of a list (sorted here); 0 for none.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With 4 values, p = 0.5 gives rank 2 (the lower of the two middle values, not their mean) and p
  // = 0.9 gives ceil(3.6) = 4. The clamp below keeps p = 0 from giving rank 0, which would index
  // before the first element.
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// For display only: the goals compare the unrounded share.
std::string Percent(double share) { return Engine::Format("{0:0} %", share * 100.0); }

bool Won(const BalanceLevel& level) { return level.end == "all_dug"; }

// Each player's levels in level order.
std::map<int, std::vector<const BalanceLevel*>> ByPlayer(const std::vector<BalanceLevel>& levels) {
  // The lists point at the elements of `levels` rather than copying them. The sort is needed
  // because the goals on gaps, streaks and stages read each list as a history, and the input may
  // mix players and levels in any order.
  std::map<int, std::vector<const BalanceLevel*>> players;
  for (const BalanceLevel& level : levels) players[level.player].push_back(&level);
  for (auto& [player, list] : players)
    std::sort(list.begin(), list.end(), [](const auto* a, const auto* b) { return a->level < b->level; });
  return players;
}

// Reads one required member into `out`. On false, `error` holds the reason and `out` may already
// have been overwritten, so the caller must drop the object it was filling.
template <class T>
bool Read(const Json& object, const char* name, T& out, std::string& error) {
  const auto it = object.find(name);
  if (it == object.end()) {
    error = Engine::Format("no member '{0}'", name);
    return false;
  }
  try {
    out = it->get<T>();
  } catch (const Json::exception&) {
    error = Engine::Format("member '{0}' is of another type", name);
    return false;
  }
  // The library converts true to 1 when an int or float is asked for, so a successful get does not
  // prove the type; the JSON value itself is checked. bool comes first because it counts as an
  // arithmetic type too. Strings need no check here, as get throws for anything else.
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) {
      error = Engine::Format("member '{0}' is not true or false", name);
      return false;
    }
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!it->is_number()) {
      error = Engine::Format("member '{0}' is not a number", name);
      return false;
    }
  }
  return true;
}

// islandLevel is the count of islands cleared once the level is over, so one level numbered 3 or
// less with a count of at least 1 is enough for the player to count.
GoalRow FirstIsland(const std::map<int, std::vector<const BalanceLevel*>>& players) {
  int cleared = 0;
  for (const auto& [player, list] : players)
    if (std::any_of(list.begin(), list.end(),
                    [](const auto* l) { return l->level <= FirstIslandBy && l->islandLevel >= 1; }))
      ++cleared;
  const double share = players.empty() ? 0 : static_cast<double>(cleared) / static_cast<double>(players.size());
  return {"≥ 80 % of players clear the first island by level 3",
          Engine::Format("{0} ({1} of {2})", Percent(share), cleared, players.size()), share >= 0.8, ""};
}

GoalRow IslandGaps(const std::map<int, std::vector<const BalanceLevel*>>& players) {
  std::vector<double> gaps;
  for (const auto& [player, list] : players) {
    int previousIsland = 0, lastClear = 0;
    for (const BalanceLevel* level : list) {
      // A gap is the number of levels from one clear to the next, the first counted from level 0.
      // Counts of 0, 1, 1, 1, 2 over levels 1 to 5 give gaps of 2 and 3. A level that raises the
      // count by more than one still adds a single gap.
      if (level->islandLevel > previousIsland) {
        gaps.push_back(level->level - lastClear);
        lastClear = level->level;
      }
      previousIsland = level->islandLevel;
    }
    // The levels since the last clear count as a gap as well. Otherwise a player stuck on an
    // island to the end of the log would leave no trace, and the figures would look better than
    // the play was.
    if (!list.empty() && list.back()->level > lastClear) gaps.push_back(list.back()->level - lastClear);
  }
  const double median = Percentile(gaps, 0.5), p90 = Percentile(gaps, 0.9);
  return {"median levels between islands cleared ≤ 2, 90th percentile ≤ 4",
          Engine::Format("median {0}, 90th percentile {1}", median, p90), !gaps.empty() && median <= 2 && p90 <= 4,
          ""};
}

GoalRow UpgradePace(const std::map<int, std::vector<const BalanceLevel*>>& players) {
  double levels = 0, upgrades = 0;
  for (const auto& [player, list] : players) {
    const BalanceLevel* last = nullptr;
    // Upgrade levels are running totals, so the last level up to 10 already holds all purchases so
    // far; adding them up level by level would count them many times over.
    for (const BalanceLevel* level : list)
      if (level->level <= UpgradeLevels) last = level;
    if (!last) continue;
    levels += last->level;
    upgrades += last->upgrades[0] + last->upgrades[1] + last->upgrades[2];
  }
  const std::string goal = "an upgrade every 1–2 levels on average over levels 1–10";
  if (upgrades <= 0) return {goal, "no upgrade bought", false, ""};
  // Levels and upgrades are pooled over all players before dividing, so a player with no upgrades
  // still weighs in. One player at level 10 with upgrades 3, 2 and 1 gives 10 / 6, about 1.7
  // levels per upgrade.
  const double every = levels / upgrades;
  return {goal, Engine::Format("every {0:0.0} levels", every), every >= 1 && every <= 2, ""};
}

GoalRow LosingStreaks(const std::map<int, std::vector<const BalanceLevel*>>& players) {
  int streaky = 0;
  for (const auto& [player, list] : players) {
    int run = 0, longest = 0;
    for (const BalanceLevel* level : list) {
      // Any ending but "all_dug" extends the run and a win resets it; `longest` keeps the worst
      // run, so a later win does not hide it.
      run = Won(*level) ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    if (longest >= LossStreak) ++streaky;
  }
  const double share = players.empty() ? 0 : static_cast<double>(streaky) / static_cast<double>(players.size());
  return {"≤ 5 % of players lose 3 levels in a row",
          Engine::Format("{0} ({1} of {2})", Percent(share), streaky, players.size()), share <= 0.05, ""};
}

GoalRow WonLength(const std::vector<BalanceLevel>& levels) {
  std::vector<double> lengths;
  for (const BalanceLevel& level : levels)
    if (Won(level)) lengths.push_back(level.timeUsed);
  const std::string goal = "a won level lasts 45–120 s, median 60–90 s";
  if (lengths.empty()) return {goal, "no level won", false, ""};
  // The 10th and 90th percentiles bound the middle 80 % of won levels, so a few very short or very
  // long wins do not fail the goal.
  const double median = Percentile(lengths, 0.5), p10 = Percentile(lengths, 0.1), p90 = Percentile(lengths, 0.9);
  return {goal, Engine::Format("median {0:0.0} s, 80 % within {1:0.0}–{2:0.0} s", median, p10, p90),
          median >= 60 && median <= 90 && p10 >= 45 && p90 <= 120, ""};
}

GoalRow Nights(const std::vector<BalanceLevel>& levels) {
  int nights = 0, nightWins = 0, days = 0, dayWins = 0, caught = 0, caughtDigging = 0;
  std::vector<double> warnings;
  for (const BalanceLevel& level : levels) {
    (level.night ? nights : days) += 1;
    if (Won(level)) (level.night ? nightWins : dayWins) += 1;
    if (level.caught) {
      ++caught;
      if (level.caughtDigging) ++caughtDigging;
      // A catch without a measured warning still counts as a catch but stays out of the median.
      if (level.catchWarning) warnings.push_back(*level.catchWarning);
    }
  }
  const double nightRate = nights ? static_cast<double>(nightWins) / nights : 0;
  const double dayRate = days ? static_cast<double>(dayWins) / days : 0;
  // Winning 3 of 6 nights and 8 of 10 days gives 0.5 / 0.8 = 0.625, which meets the 0.6. With no
  // day won there is nothing to divide by: the ratio is then 0 if nights were played, else 1.
  const double ratio = dayRate > 0 ? nightRate / dayRate : (nights ? 0 : 1);
  const double warning = Percentile(warnings, 0.5);
  const double diggingShare = caught ? static_cast<double>(caughtDigging) / caught : 0;
  std::string measured = Engine::Format("nights {0} vs days {1} won ({2:0.00}×)", Percent(nightRate),
                                        Percent(dayRate), ratio);
  measured += caught ? Engine::Format("; warning {0:0.0} s; {1} of catches digging", warning, Percent(diggingShare))
                     : std::string("; no catch");
  return {"nights won at ≥ 60 % of the day rate; median catch warning ≥ 2.5 s; ≤ 20 % of catches during a dig",
          measured, ratio >= 0.6 && (caught == 0 || (warning >= 2.5 && diggingShare <= 0.2)), ""};
}

// Each level's island (1 for the first) and the offline level held at its start.
struct LevelStage {
  int island = 1;
  int offlineLevel = 0;
};

std::map<const BalanceLevel*, LevelStage> Stages(const std::map<int, std::vector<const BalanceLevel*>>& players) {
  std::map<const BalanceLevel*, LevelStage> stages;
  for (const auto& [player, list] : players) {
    LevelStage stage;
    for (const BalanceLevel* level : list) {
      // Stored before the update, because the level's own figures describe its end and so the
      // start of the next one. If level 3 ends with islandLevel 1 and offline level 2, level 4 is
      // entered as island 2, offline level 2. The first level in a player's list gets the
      // defaults, so a log should begin at the player's first level.
      stages[level] = stage;
      stage.island = level->islandLevel + 1;
      stage.offlineLevel = level->upgrades[2];
    }
  }
  return stages;
}

GoalRow CoinGrowth(const std::map<const BalanceLevel*, LevelStage>& stages) {
  double first = 0, tenth = 0;
  int firstCount = 0, tenthCount = 0;
  for (const auto& [level, stage] : stages) {
    if (stage.island == 1) {
      first += level->collected;
      ++firstCount;
    } else if (stage.island == 10) {
      tenth += level->collected;
      ++tenthCount;
    }
  }
  const std::string goal = "a level's coins at island 10 ≥ 1.5× those at island 1";
  if (tenthCount == 0 || firstCount == 0) return {goal, "no level played on island 10", false, ""};
  // Means per level, since the two islands are rarely played equally often. Averages of 200 and
  // 320 coins give 1.6.
  const double a = first / firstCount, b = tenth / tenthCount;
  const double ratio = a > 0 ? b / a : 0;
  return {goal, Engine::Format("{0:0.00}× ({1:0} vs {2:0} a level)", ratio, b, a), ratio >= 1.5, ""};
}

GoalRow OfflinePay(const std::map<const BalanceLevel*, LevelStage>& stages) {
  struct Island {
    double collected = 0, offline = 0;
    int count = 0;
  };
  std::map<int, Island> islands;
  for (const auto& [level, stage] : stages) {
    Island& island = islands[stage.island];
    island.collected += level->collected;
    // What 10 hours away would pay at this level's offline level: 450 at level 0, 1350 at level 2.
    island.offline += OfflineBase * (stage.offlineLevel + 1);
    ++island.count;
  }
  const std::string goal = "10 h away pays at most what 5 levels of play pay at the same stage";
  // Real ratios are never negative, so -1 still standing after the loop means that no island had
  // enough levels.
  double worst = -1;
  int worstIsland = 0;
  double worstOffline = 0, worstPlay = 0;
  for (const auto& [number, island] : islands) {
    if (island.count < MinLevelsOnIsland) continue;
    const double offline = island.offline / island.count;
    const double play = OfflineLevelsCompared * island.collected / island.count;
    // An island whose play pays nothing counts as infinitely bad instead of dividing by zero, so
    // it becomes the worst. Otherwise, a mean offline pay of 900 against 200 coins a level gives
    // 900 / (5 × 200) = 0.9.
    const double ratio = play > 0 ? offline / play : std::numeric_limits<double>::infinity();
    if (ratio > worst) {
      worst = ratio;
      worstIsland = number;
      worstOffline = offline;
      worstPlay = play;
    }
  }
  if (worst < 0) return {goal, "no island played enough", false, ""};
  const bool met = worst <= 1;
  return {goal,
          Engine::Format("up to {0:0.00}× (island {1}: {2:0} vs {3:0})", worst, worstIsland, worstOffline, worstPlay),
          met, met ? "" : "the offline rate is fixed: 450 coins per 10 h, 450 more per offline level"};
}

// Characters on the screen of UTF-8 text (one for every code point).
size_t Width(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character and are skipped: "≥" takes three bytes but
  // counts once. Padding by size() would misalign the rows with such signs.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                           [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

std::string Padded(std::string_view text, size_t width) {
  std::string out(text);
  // The comparison comes before the subtraction because both are unsigned: a text wider than the
  // column would otherwise wrap to a huge count.
  out.append(width > Width(text) ? width - Width(text) : 0, ' ');
  return out;
}

}  // namespace

// Returns nothing on the first problem and puts the reason in `error`, which may be null and is
// left untouched on success. Besides the members LevelResult::ToJson writes, the line needs
// "player", "caught_digging", "time_used" and "catch_warning", and its "end_screen" object is
// required here.
std::optional<BalanceLevel> ParseBalanceLevel(std::string_view line, std::string* error) {
  std::string why;
  // With exceptions turned off, malformed text yields a discarded value, which the is_object check
  // rejects along with arrays and plain values.
  const Json object = Json::parse(line, nullptr, false);
  BalanceLevel level;
  const auto fail = [&](std::string reason) -> std::optional<BalanceLevel> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (!object.is_object()) return fail("not a JSON object");
  if (!Read(object, "player", level.player, why) || !Read(object, "level", level.level, why) ||
      !Read(object, "end", level.end, why) || !Read(object, "island_level", level.islandLevel, why) ||
      !Read(object, "night", level.night, why) || !Read(object, "caught", level.caught, why) ||
      !Read(object, "caught_digging", level.caughtDigging, why) || !Read(object, "time_used", level.timeUsed, why))
    return fail(why);
  // The member must be present, but null is valid and means there is no warning to report; a
  // missing one is taken as a malformed line.
  const auto warning = object.find("catch_warning");
  if (warning == object.end()) return fail("no member 'catch_warning'");
  if (warning->is_number()) {
    level.catchWarning = warning->get<float>();
  } else if (!warning->is_null()) {
    return fail("member 'catch_warning' is neither a number nor null");
  }
  const auto upgrades = object.find("upgrades");
  if (upgrades == object.end() || !upgrades->is_object()) return fail("no object 'upgrades'");
  // The order of the slots matters: Stages reads slot 2 as the offline level.
  if (!Read(*upgrades, "power", level.upgrades[0], why) || !Read(*upgrades, "energy", level.upgrades[1], why) ||
      !Read(*upgrades, "offline", level.upgrades[2], why))
    return fail("upgrades: " + why);
  const auto screen = object.find("end_screen");
  if (screen == object.end() || !screen->is_object()) return fail("no object 'end_screen'");
  if (!Read(*screen, "collected", level.collected, why)) return fail("end_screen: " + why);
  return level;
}

// Both groupings are built once and shared by the goals. `stages` is keyed by the same pointers
// that `players` holds. The rows come out in this fixed order, also for empty input.
std::vector<GoalRow> MeasureGoals(const std::vector<BalanceLevel>& levels) {
  const auto players = ByPlayer(levels);
  const auto stages = Stages(players);
  return {FirstIsland(players), IslandGaps(players), UpgradePace(players), LosingStreaks(players),
          WonLength(levels),    Nights(levels),      CoinGrowth(stages),   OfflinePay(stages)};
}

std::string GoalTable(const std::vector<GoalRow>& rows) {
  // A first pass finds the widest cell of each column, headings included, so that the second can
  // pad every row to the same width.
  size_t goalWidth = Width("goal"), measuredWidth = Width("measured");
  for (const GoalRow& row : rows) {
    goalWidth = std::max(goalWidth, Width(row.goal));
    measuredWidth = std::max(measuredWidth, Width(row.measured));
  }
  std::string table = Padded("goal", goalWidth) + "  " + Padded("measured", measuredWidth) + "\n";
  for (const GoalRow& row : rows) {
    table += Padded(row.goal, goalWidth) + "  " + Padded(row.measured, measuredWidth) + "  " + (row.met ? "✔" : "✘");
    // The note explains a miss, so a met goal's row ends at its mark.
    if (!row.met && !row.note.empty()) table += " " + row.note;
    table += "\n";
  }
  return table;
}

}  // namespace Delvon::Scenes

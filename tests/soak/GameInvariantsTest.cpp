// The invariant checker fed bad states: each broken invariant is caught and named, and the
// changes a healthy game makes pass.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "scenes/GameInvariants.h"

namespace {

using Delvon::Scenes::FrameSample;
using Delvon::Scenes::GameInvariants;
using Delvon::Scenes::LeftoverSample;

// A frame's figures, or the start of a new level (nullopt).
using Step = std::optional<FrameSample>;

// Energy and spots default to healthy values, so a case that names only coins and lifetime coins
// can break no other check.
FrameSample Frame(int coins, int lifetime, float energy = 100, int spots = 5) {
  return {coins, lifetime, energy, spots};
}

struct FrameCase {
  const char* name;
  std::vector<Step> steps;
  const char* broken;  // the words of the failure, null when every step passes
};

TEST(GameInvariants, FrameChecksCatchEachBrokenInvariantAndPassHealthyChanges) {
  // NaN compares false with every number, so a plain "energy < 0" would let it through; its case
  // demands that it is reported too. In the healthy run coins drop from 50 to 20 while lifetime
  // coins stay at 50, then both gain 1.
  const FrameCase cases[] = {
      {"coins below zero", {Frame(-1, 0)}, "coins below 0 (-1)"},
      {"lifetime below coins", {Frame(10, 5)}, "lifetime coins (5) below coins (10)"},
      {"lifetime falls", {Frame(5, 9), Frame(5, 8)}, "lifetime coins fell from 9 to 8"},
      {"lifetime falls across a new level (a restart)", {Frame(5, 9), std::nullopt, Frame(0, 0)},
       "lifetime coins fell from 9 to 0"},
      {"energy below zero", {Frame(0, 0, -0.5f)}, "energy below 0 (-0.5)"},
      {"energy not a number", {Frame(0, 0, std::nanf(""))}, "energy below 0 (NaN)"},
      {"spots rise within a level", {Frame(0, 0, 100, 3), Frame(0, 0, 100, 4)},
       "live spots rose from 3 to 4 within a level"},
      {"coins spent, spots dug, energy used up",
       {Frame(50, 50, 100, 5), Frame(20, 50, 0, 4), Frame(21, 51, 0, 4)}, nullptr},
      {"a new level places more spots", {Frame(0, 0, 100, 1), std::nullopt, Frame(0, 0, 100, 12)},
       nullptr},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A checker remembers earlier frames, so each case needs its own; a shared one would carry a
    // lifetime count of 9 into the next case.
    GameInvariants invariants;
    std::optional<std::string> broken;
    for (const Step& step : c.steps) {
      // A new level forgets the spot count but not the lifetime coins: spots may go from 1 to 12
      // across it, while lifetime coins going from 9 to 0 still fail.
      if (!step) {
        invariants.BeginLevel();
        continue;
      }
      broken = invariants.AfterFrame(*step);
      // Stopping here keeps the failure from being overwritten by the result of a later step.
      if (broken) break;
    }
    if (c.broken) {
      // The fallback text matches no expected failure, so a missed one fails the comparison and
      // reads clearly in the output.
      EXPECT_EQ(broken.value_or("nothing broken"), c.broken);
    } else {
      EXPECT_FALSE(broken) << *broken;
    }
  }
}

// The spots come last here to be optional, but second in the sample. The "phase" count stays at 2,
// so only "coins" can exceed its mark.
LeftoverSample Leftover(size_t nodes, size_t tasks, size_t coinSubscribers, int spots = 0) {
  return {nodes, spots, tasks, {{"coins", coinSubscribers}, {"phase", 2}}};
}

TEST(GameInvariants, WhatScenesLeaveBehindNeverGrowsAndQuitLeavesNothing) {
  struct Case {
    const char* name;
    LeftoverSample later;
    const char* broken;
  };
  const Case cases[] = {
      {"the same", Leftover(10, 1, 1), nullptr},
      {"less of everything", Leftover(9, 0, 0), nullptr},
      {"a node left behind", Leftover(11, 1, 1), "11 nodes alive after a scene unload, 10 after the first"},
      {"a task left behind", Leftover(10, 2, 1),
       "2 frame tasks running after a scene unload, 1 after the first"},
      {"a subscription left behind", Leftover(10, 1, 2),
       "coins has 2 subscribers after a scene unload, 1 after the first scene unload"},
      {"a spot still listed", Leftover(10, 1, 1, 3),
       "3 spots still listed after their scene was unloaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameInvariants invariants;
    EXPECT_FALSE(invariants.AtSceneUnload(Leftover(10, 1, 1))) << "the first unload sets the mark";
    // Nodes, tasks and subscribers are held against the first unload's 10, 1 and 1, and may
    // shrink; listed spots must be 0 whatever came before.
    const auto broken = invariants.AtSceneUnload(c.later);
    if (c.broken) {
      EXPECT_EQ(broken.value_or("nothing broken"), c.broken);
    } else {
      EXPECT_FALSE(broken) << *broken;
    }
  }

  GameInvariants invariants;
  EXPECT_EQ(invariants.AtSceneUnload(Leftover(10, 1, 1, 2)).value_or(""),
            "2 spots still listed after their scene was unloaded")
      << "even at the first unload";
  // A reported failure does not stick: the same checker passes the next good sample.
  EXPECT_FALSE(invariants.AtSceneUnload(Leftover(10, 1, 1)));
  // After the quit nodes and tasks must be 0, but subscribers are still held against the first
  // unload, so one on "coins" passes and two fail below.
  EXPECT_FALSE(invariants.AfterQuit(Leftover(0, 0, 1)));
  EXPECT_EQ(invariants.AfterQuit(Leftover(3, 0, 0)).value_or(""), "3 nodes alive after the app quit");
  EXPECT_EQ(invariants.AfterQuit(Leftover(0, 1, 0)).value_or(""),
            "1 frame tasks running after the app quit");
  EXPECT_EQ(invariants.AfterQuit(Leftover(0, 0, 2)).value_or(""),
            "coins has 2 subscribers after the app quit, 1 after the first scene unload");
}

}  // namespace

#pragma once
// One fresh player of a balance run: it starts the app on an empty data folder at its own start
// clock, plays its levels through their end screens, and between sessions of a few levels leaves
// the app (to the background, then closed, so every record is saved) and starts it again hours
// later on the clock, so the offline reward and the welcome-back window come into play as they do
// for a real player. Every start opens the level, as the app does (the main menu is not visited).
//
// The player's seed draws, from a stream of its own: the start clock (a day of June 2026 from
// 07:00 to 23:00), the levels of each session (2 to 6) and the time away after it (2 to 20
// hours); it also seeds the game's random source and, for the human-like pilot, the pilot. So a
// player's levels depend on its seed alone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "scenes/AutoplaySession.h"

namespace Delvon::Scenes {

enum class BalancePilot { Human, Perfect };

struct BalancePlayerOptions {
  int player = 0;       // its number in the run, written in each line
  uint32_t seed = 1;    // the player's own seed (see PlayerSeed)
  int levels = 30;
  BalancePilot pilot = BalancePilot::Human;
  std::filesystem::path dataFolder;  // an empty folder of its own
  int fps = 60;
};

// The seed of player `player` in a run seeded `runSeed`.
uint32_t PlayerSeed(uint32_t runSeed, int player);

// One level's line of levels.jsonl: the headless line's members, then "player", "time_used",
// "island_seed", "caught_digging" and "catch_warning" (null when not caught).
std::string BalanceLine(const LevelResult& result, int player);

// Plays the player's levels, calling `onLine` with each finished level's line. Returns an empty
// text, or what went wrong (a level that did not end, an end screen that offered no continue,
// an app that did not start).
std::string PlayBalancePlayer(const BalancePlayerOptions& options,
                              const std::function<void(const std::string&)>& onLine);

}  // namespace Delvon::Scenes

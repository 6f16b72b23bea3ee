#pragma once
// `delvon balance`: fresh players play the game headless (scenes/BalanceRun.h), several at a
// time, each in a process of its own (the game keeps its state in statics, so one player a
// process), and the feel goals are measured on their levels (scenes/BalanceGoals.h).
//
// It writes every level's line to levels.jsonl in the out folder (by player, then level, so the
// file is the same whatever the number of jobs), the goals table to goals.txt there, and prints
// the table on stdout; while it runs, a progress bar on stderr when that is a terminal. The
// players' data folders are made under /dev/shm when it is writable (else the system's
// temporary folder) and removed at the end; a player that fails keeps its folder, with the log
// of its run in log.txt, and the run exits with 1 naming it.
#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace Delvon::App {

struct BalanceOptions {
  int players = 200;
  int levels = 30;
  std::string pilot = "human";  // "human" or "perfect"
  int jobs = 0;                 // players at a time; 0: one per processor
  uint32_t seed = 1;
  std::string assets;           // the assets folder; empty: the game's own
  std::string out = "balance";  // where levels.jsonl and goals.txt go
};

CLI::App* AddBalanceCommand(CLI::App& app, BalanceOptions& options);

int RunBalance(const BalanceOptions& options);

}  // namespace Delvon::App

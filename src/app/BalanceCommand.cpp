/*
 * Plays many players at once and turns their levels into one table. RunBalance loads the levels,
 * then forks a child for each player, which sends its result lines down a pipe. The parent is a
 * single poll loop: it tops up the running children, drains whichever pipes have data, and waits
 * for a child once its pipe reaches the end. Only when the last child is gone are the results
 * sorted by player, written out, parsed and measured, so nothing in the output files depends on
 * which child finished first.
 */
#include "app/BalanceCommand.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "engine/io/Assets.h"
#include "scenes/BalanceGoals.h"
#include "scenes/BalanceRun.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"

namespace Delvon::App {
namespace fs = std::filesystem;

namespace {

// A player's process: its pipe, what it has sent so far, and how it ended.
struct Worker {
  int player = 0;
  pid_t pid = -1;
  int fd = -1;
  std::string pending;  // text after the last full line
  // Full lines in the order sent, without their newlines; the ones that start with "!" go to
  // `failure` instead.
  std::vector<std::string> lines;
  // Empty means the player ended well. It holds either the child's own "!" message or a reason
  // worked out from its exit status.
  std::string failure;
};

// Writes all of `text` to `fd`; false when it could not.
bool WriteAll(int fd, std::string_view text) {
  // A pipe may take only part of the text, so the loop drops what went out and tries the rest; a
  // signal that interrupts the call is no failure.
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// In the child: plays one player, each line on `fd`; a failure is sent as a line starting "!".
[[noreturn]] void PlayInChild(const Scenes::BalancePlayerOptions& player, int fd) {
  // The game's log goes to the player's folder, so the terminal keeps only the progress.
  const int log = ::open((player.dataFolder / "log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    ::dup2(log, STDERR_FILENO);
    ::close(log);
  }
  // The child shares the parent's stdout, where the goals table goes, so whatever the game prints
  // there is dropped.
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) {
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  RegisterGame();
  bool written = true;
  const std::string failure = Scenes::PlayBalancePlayer(player, [&](const std::string& line) {
    // After one failed write no further lines are tried, so the parent gets an unbroken run of
    // levels from the first one on. The exit status below then tells it that some are missing.
    written = written && WriteAll(fd, line + "\n");
  });
  if (!failure.empty()) WriteAll(fd, "!" + failure + "\n");
  // _exit runs no exit handlers and flushes no streams, which keeps the child from repeating work
  // or text it inherited from the parent at the fork; stderr, now the log, is therefore flushed by
  // hand.
  std::fflush(stderr);
  ::_exit(failure.empty() && written ? 0 : 1);
}

// The folder the players' records go in: memory when it can be had, since every save is flushed.
fs::path ScratchFolder() {
  std::error_code error;
  const fs::path shm = "/dev/shm";
  const fs::path base = ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path(error);
  std::string pattern = (base / "delvon-balance-XXXXXX").string();
  // mkdtemp fills in the X's inside `pattern` itself, so the string returned is the folder's real
  // name. An empty path tells the caller it failed, with errno still set.
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

// Counts levels, not players, so the bar moves while the first players are still at it. Seconds()
// works even when the bar is not shown, as the closing summary needs it.
class Progress {
 public:
  Progress(int total, bool shown) : total(total), shown(shown), start(std::chrono::steady_clock::now()) {}

  void Update(int done) {
    if (!shown) return;
    const auto now = std::chrono::steady_clock::now();
    // Redraws at most every 100 ms, except that a full count is drawn at once so the bar does not
    // stop short.
    if (done < total && now - last < std::chrono::milliseconds(100)) return;
    last = now;
    constexpr int Width = 30;
    // With 200 players of 30 levels the total is 6000; at 1500 done, 1500 * 30 / 6000 gives 7, so
    // 7 "#" and 23 "." are drawn.
    const int filled = total > 0 ? done * Width / total : Width;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(Width - filled), '.');
    std::fprintf(stderr, "\rbalance [%s] %d/%d levels, %.0f s", bar.c_str(), done, total, Seconds());
    if (done >= total) std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  int total;
  bool shown;
  std::chrono::steady_clock::time_point start, last;
};

// Reads what `worker` has sent; false at the end of its output.
bool Drain(Worker& worker, int& levelsDone) {
  // Makes a single read, which does not block because poll has just reported the pipe ready.
  // Whatever does not fit in the buffer makes the next poll return at once.
  char buffer[65536];
  const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;
  worker.pending.append(buffer, static_cast<size_t>(n));
  size_t start = 0;
  // A read can end in the middle of a line. With "ab" pending and "c\nde" read, "abc" becomes a
  // line and "de" stays pending for the next read.
  for (size_t end; (end = worker.pending.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = worker.pending.substr(start, end - start);
    if (!line.empty() && line[0] == '!') {
      worker.failure = line.substr(1);
    } else {
      worker.lines.push_back(std::move(line));
      ++levelsDone;
    }
  }
  worker.pending.erase(0, start);
  return true;
}

}  // namespace

// The options are bound by reference, so `options` must outlive the parsing. The defaults named in
// the help are plain text and must be changed together with the initialisers in BalanceOptions.
CLI::App* AddBalanceCommand(CLI::App& app, BalanceOptions& options) {
  CLI::App* balance = app.add_subcommand(
      "balance", "Fresh players play headless; prints how the game meets its feel goals");
  balance->add_option("--players", options.players, "Players, each from a fresh start (default 200)")
      ->type_name("N")
      ->check(CLI::Range(1, 100000));
  balance->add_option("--levels", options.levels, "Levels each player plays (default 30)")
      ->type_name("L")
      ->check(CLI::Range(1, 10000));
  balance->add_option("--pilot", options.pilot, "Who plays: human (as a person would) or perfect (default human)")
      ->type_name("human|perfect")
      ->check(CLI::IsMember({"human", "perfect"}));
  balance->add_option("--jobs", options.jobs, "Players played at a time (default: one per processor)")
      ->type_name("J")
      ->check(CLI::Range(1, 1024));
  balance->add_option("--seed", options.seed, "Seed of the run: each player's seed comes from it (default 1)")
      ->type_name("S");
  balance->add_option("--assets", options.assets, "Assets folder to play (default: the game's own)")
      ->type_name("DIR")
      ->check(NotBlank())
      ->check(CLI::ExistingDirectory);
  // Unlike --assets, this folder need not exist: RunBalance creates it.
  balance->add_option("--out", options.out, "Folder for levels.jsonl and goals.txt (default ./balance)")
      ->type_name("DIR")
      ->check(NotBlank());
  return balance;
}

int RunBalance(const BalanceOptions& options) {
  // Makes a write to a closed pipe fail with an error that WriteAll can return, instead of ending
  // the process. Children inherit the setting through fork.
  std::signal(SIGPIPE, SIG_IGN);
  if (!options.assets.empty()) Engine::Assets::SetFolder(options.assets);
  std::string error;
  if (!Scenes::LevelAssets::Load(&error)) {
    std::cerr << "delvon: " << error << "\n";
    return 1;
  }
  std::error_code made;
  // The output is opened before anyone plays, so a folder that cannot be written ends the run
  // before the long part.
  fs::create_directories(options.out, made);
  const fs::path linesPath = fs::path(options.out) / "levels.jsonl";
  std::ofstream linesFile(linesPath, std::ios::trunc);
  if (made || !linesFile) {
    std::cerr << "delvon: cannot write " << linesPath.string() << "\n";
    return 1;
  }
  const fs::path scratch = ScratchFolder();
  if (scratch.empty()) {
    std::cerr << "delvon: cannot make a folder for the players' records: " << std::strerror(errno) << "\n";
    return 1;
  }

  const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 when it cannot tell; the floor of 1 keeps the start loop below able to start
  // players.
  const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1L, processors));
  const Scenes::BalancePilot pilot =
      options.pilot == "perfect" ? Scenes::BalancePilot::Perfect : Scenes::BalancePilot::Human;
  Progress progress(options.players * options.levels, ::isatty(STDERR_FILENO) == 1);
  std::map<int, Worker> running;
  std::vector<Worker> finished;
  int next = 0, levelsDone = 0;
  // Text still buffered at a fork is copied into the child and could come out twice, so both kinds
  // of stream are emptied first.
  std::cout.flush();
  std::fflush(nullptr);
  while (next < options.players || !running.empty()) {
    while (next < options.players && static_cast<int>(running.size()) < jobs) {
      Scenes::BalancePlayerOptions player;
      player.player = next;
      player.seed = Scenes::PlayerSeed(options.seed, next);
      player.levels = options.levels;
      player.pilot = pilot;
      player.dataFolder = scratch / ("player-" + std::to_string(next));
      fs::create_directories(player.dataFolder, made);
      int pipeFds[2];
      if (made || ::pipe(pipeFds) != 0) {
        std::cerr << "delvon: cannot start player " << next << ": " << std::strerror(errno) << "\n";
        return 1;
      }
      // The parent closes its write end before the next fork, so no later child holds a copy and
      // this player's exit is what ends the pipe's output.
      const pid_t pid = ::fork();
      if (pid < 0) {
        std::cerr << "delvon: cannot start player " << next << ": " << std::strerror(errno) << "\n";
        return 1;
      }
      if (pid == 0) {
        ::close(pipeFds[0]);
        // These are the read ends of the players already running, inherited through the fork; this
        // child has no use for them.
        for (const auto& [fd, other] : running) ::close(fd);
        PlayInChild(player, pipeFds[1]);
      }
      ::close(pipeFds[1]);
      Worker worker;
      worker.player = next;
      worker.pid = pid;
      worker.fd = pipeFds[0];
      running.emplace(worker.fd, std::move(worker));
      ++next;
    }
    std::vector<pollfd> fds;
    for (const auto& [fd, worker] : running) fds.push_back({fd, POLLIN, 0});
    // An interrupted poll leaves every `revents` at the 0 set above, so the loop below skips all
    // entries and the next round polls again.
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
      std::cerr << "delvon: " << std::strerror(errno) << "\n";
      return 1;
    }
    for (const pollfd& p : fds) {
      // A closed pipe may report only POLLHUP, and it still has to be read to reach its end.
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& worker = running.at(p.fd);
      if (Drain(worker, levelsDone)) continue;
      ::close(worker.fd);
      int status = 0;
      while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
      }
      // The child's own message wins. Without one, an exit status of 1 is what PlayInChild gives
      // when a write failed.
      if (worker.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        worker.failure = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                             : "its lines could not be sent";
      finished.push_back(std::move(worker));
      // The entry must go before another player starts, since pipe() may hand out the number just
      // closed. Erasing here is fine because the loop walks `fds`, a separate list.
      running.erase(p.fd);
    }
    progress.Update(levelsDone);
  }

  std::sort(finished.begin(), finished.end(), [](const Worker& a, const Worker& b) { return a.player < b.player; });
  int failures = 0;
  std::vector<Scenes::BalanceLevel> levels;
  for (const Worker& worker : finished) {
    const fs::path folder = scratch / ("player-" + std::to_string(worker.player));
    if (!worker.failure.empty()) {
      std::cerr << "delvon: player " << worker.player << ": " << worker.failure << " (its log: "
                << (folder / "log.txt").string() << ")\n";
      ++failures;
    }
    // Levels a failed player sent before it failed still go to the file and count in the goals.
    for (const std::string& line : worker.lines) {
      linesFile << line << '\n';
      std::string why;
      if (auto level = Scenes::ParseBalanceLevel(line, &why)) {
        levels.push_back(*level);
      } else {
        std::cerr << "delvon: player " << worker.player << " wrote a line the goals cannot read: " << why << "\n";
        ++failures;
      }
    }
  }
  linesFile.flush();
  if (!linesFile) {
    std::cerr << "delvon: cannot write " << linesPath.string() << "\n";
    return 1;
  }
  const std::string table = Scenes::GoalTable(Scenes::MeasureGoals(levels));
  const std::string heading = std::to_string(options.players) + " players x " + std::to_string(options.levels) +
                              " levels, " + options.pilot + " pilot, seed " + std::to_string(options.seed) + "\n";
  std::ofstream goals(fs::path(options.out) / "goals.txt", std::ios::trunc);
  goals << heading << table;
  std::cout << heading << table << std::flush;
  // Cuts to one decimal without rounding: 12.37 s becomes 123, then 12.3.
  std::cerr << "balance: " << levels.size() << " levels in " << static_cast<int>(progress.Seconds() * 10) / 10.0
            << " s with " << jobs << " jobs; lines in " << linesPath.string() << "\n";
  // Leaves the whole scratch folder in place, the good players' records included, so the log paths
  // printed above stay valid.
  if (failures > 0) return 1;
  std::error_code removed;
  fs::remove_all(scratch, removed);
  return goals ? 0 : 1;
}

}  // namespace Delvon::App

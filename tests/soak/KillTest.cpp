// The built `delvon` killed with SIGKILL while it saves, again and again, against one data
// folder: after every kill each record is a whole record as the game writes it, nothing saved
// is lost (the lifetime coins and the island level never fall, the player's island value once
// on disk never changes), what the last level line printed before the kill reports is on disk,
// and no start finds a damaged file to move aside.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "TempFolder.h"
#include "engine/io/Json.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/IslandSeed.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// 200 kills in all, in eight chains side by side, each against a data folder of its own.
constexpr int Chains = 8;
constexpr int Kills = 25;  // per chain

std::optional<std::string> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record in `text` when it is whole: a JSON object with every field of T, of the right
// types, written exactly as the game writes it (so neither cut short nor mixed from two saves).
template <Engine::Record T>
std::optional<T> WholeRecord(const std::string& text) {
  const auto value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  bool complete = true;
  std::apply([&](const auto&... field) { ((complete = complete && value.contains(std::string(field.name))), ...); },
             T::Fields());
  T record{};
  if (!complete || !Engine::Json::FromValue(value, record)) return std::nullopt;
  if (Engine::Json::ToJson(record, true) + "\n" != text) return std::nullopt;
  return record;
}

// Starts `delvon` with its level lines into `lines` and its log thrown away; returns its
// process id.
pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& lines) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, lines.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits until `count` saves have begun in the watched folder (a "<key>.json.tmp-XXXXXX" created), or
// the process ended, or a few seconds passed. False when the process ended.
bool AwaitSaves(int watch, pid_t pid, int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  alignas(inotify_event) std::array<char, 4096> buffer;
  while (count > 0 && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    pollfd wait{watch, POLLIN, 0};
    if (poll(&wait, 1, 50) <= 0) continue;
    const ssize_t length = read(watch, buffer.data(), buffer.size());
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      if (event->len > 0 && std::string_view(event->name).find(".json.tmp-") != std::string_view::npos) --count;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return true;
}

struct Records {
  std::map<std::string, std::string> texts;  // key -> file text, for the keys that have a file
};

const std::array<const char*, 5> Keys = {"CoinsSave", "EnergyLevelSave", "DiggingLevelSave",
                                         "OfflineRewardSave", "IslandSeedSave"};

// The last whole line of the level lines, as JSON (null when none was printed).
nlohmann::json LastLine(const fs::path& lines) {
  std::string text = ReadAll(lines).value_or("");
  const size_t end = text.rfind('\n');
  if (end == std::string::npos) return nullptr;
  text.resize(end);  // a line cut off by the kill goes
  const size_t newline = text.rfind('\n');
  return nlohmann::json::parse(newline == std::string::npos ? text : text.substr(newline + 1), nullptr, false);
}

Records Read(const fs::path& data) {
  Records records;
  for (const char* key : Keys)
    if (auto text = ReadAll(data / (std::string(key) + ".json"))) records.texts[key] = *text;
  return records;
}

class KillDuringSaves : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-kill", DELVON_DISK_SCRATCH);
    ASSERT_FALSE(folder.empty());
    data = folder / "data";
    fs::create_directories(data);
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }
  fs::path folder, data;
};

TEST_P(KillDuringSaves, EveryRecordStaysWholeAndNothingSavedIsLost) {
  const int chain = GetParam();
  using Delvon::Digging::DiggingLevelProgress;
  using Delvon::GameData::PlayerTreasure;
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, data.c_str(), IN_CREATE), 0);

  std::mt19937 random(20260101 + static_cast<unsigned>(chain));
  int lifetimeCoins = 0, islandLevel = 0;
  std::optional<std::int64_t> islands;  // the player's island value, once on disk
  int changed = 0, interrupted = 0, reported = 0;
  Records before = Read(data);
  for (int kill = 0; kill < Kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    const fs::path lines = folder / "lines.jsonl";
    const pid_t pid = Spawn({DELVON_BINARY, "play", "--headless", "--chaos", "--levels", "100000", "--seed",
                             std::to_string(chain * Kills + kill + 1), "--data-dir", data.string()},
                            lines);
    ASSERT_GT(pid, 0);
    // Into a save: right as one begins (half the time), or up to a couple of milliseconds on.
    const bool running = AwaitSaves(watch, pid, 1 + static_cast<int>(random() % 12));
    if (random() % 2) std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "delvon ended by itself before the kill (status " << status << ")";

    const Records after = Read(data);
    for (const auto& [key, text] : before.texts) EXPECT_TRUE(after.texts.count(key)) << key << " was lost";
    // What the last line reported was saved before it was printed.
    const nlohmann::json last = LastLine(lines);
    if (last.is_object()) {
      ++reported;
      const auto saved = [&](const char* key) {
        const auto found = after.texts.find(key);
        return found == after.texts.end() ? nlohmann::json() : nlohmann::json::parse(found->second, nullptr, false);
      };
      const nlohmann::json coins = saved("CoinsSave"), digging = saved("DiggingLevelSave"),
                           energy = saved("EnergyLevelSave"), offline = saved("OfflineRewardSave"),
                           seed = saved("IslandSeedSave");
      ASSERT_TRUE(coins.is_object() && digging.is_object() && energy.is_object() && offline.is_object() &&
                  seed.is_object())
          << "a line was printed before the records were saved: " << last.dump();
      EXPECT_GE(coins.value("LifetimeCoinCount", -1), last["lifetime_coins"].get<int>()) << last.dump();
      EXPECT_GE(digging.value("Level", -1), last["island_level"].get<int>()) << last.dump();
      EXPECT_GE(digging.value("PowerLevel", -1), last["upgrades"]["power"].get<int>()) << last.dump();
      EXPECT_GE(energy.value("EnergyLevel", -1), last["upgrades"]["energy"].get<int>()) << last.dump();
      EXPECT_GE(offline.value("Level", -1), last["upgrades"]["offline"].get<int>()) << last.dump();
    }
    for (const auto& [key, text] : after.texts) {
      bool whole = false;
      if (key == "CoinsSave") {
        const auto record = WholeRecord<PlayerTreasure::TreasureData>(text);
        whole = record.has_value();
        if (record) {
          EXPECT_GE(record->LifetimeCoinCount, lifetimeCoins) << "lifetime coins fell";
          lifetimeCoins = std::max(lifetimeCoins, record->LifetimeCoinCount);
        }
      } else if (key == "DiggingLevelSave") {
        const auto record = WholeRecord<DiggingLevelProgress::SaveData>(text);
        whole = record.has_value();
        if (record) {
          EXPECT_GE(record->Level, islandLevel) << "the island level fell";
          islandLevel = std::max(islandLevel, record->Level);
        }
      } else if (key == "EnergyLevelSave") {
        whole = WholeRecord<EnergyLevel::SaveData>(text).has_value();
      } else if (key == "IslandSeedSave") {
        const auto record = WholeRecord<Delvon::GameData::IslandSeed::SaveData>(text);
        whole = record.has_value();
        if (record) {
          EXPECT_EQ(record->PlayerSeed, islands.value_or(record->PlayerSeed)) << "the player's islands changed";
          islands = record->PlayerSeed;
        }
      } else {
        whole = WholeRecord<OfflineReward::SaveData>(text).has_value();
      }
      EXPECT_TRUE(whole) << key << " is not a whole record:\n" << text;
    }
    if (after.texts != before.texts) ++changed;
    for (const auto& entry : fs::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name << ": a start found a damaged record";
      if (name.find(".json.tmp-") != std::string::npos) {
        ++interrupted;
        break;
      }
    }
    if (HasFailure()) break;
    before = after;
  }
  close(watch);
  std::cout << Kills << " kills, " << interrupted << " in the middle of writing a record, "
            << changed << " after records had changed, " << reported
            << " after a level line; lifetime coins reached " << lifetimeCoins << "\n";
  RecordProperty("kills", Kills);
  RecordProperty("interrupted_writes", interrupted);
  EXPECT_GT(changed, 0) << "the records never changed between kills: nothing was tested";
  EXPECT_GT(interrupted, 0) << "no kill landed inside a save: nothing was tested";
  EXPECT_GT(reported, 0) << "no kill came after a level line: the lines were not compared";
}

INSTANTIATE_TEST_SUITE_P(Chains, KillDuringSaves, ::testing::Range(0, Chains));

}  // namespace

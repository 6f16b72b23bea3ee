#pragma once
// One app run (or several, one after another) of the game-state managers on the headless host,
// against a fresh data folder and a wall clock the test sets. Scene 0 "Level" and scene 1
// "Other" are empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WallClock.h"
#include "game/state/GameStateRegistration.h"

namespace Delvon::Testing {

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-state");
    ASSERT_FALSE(folder.empty());
    Engine::WallClock::SetSource([this] { return clock; });
    Engine::SceneManager::Register(0, "Level", [](Engine::Scene&) {});
    Engine::SceneManager::Register(1, "Other", [](Engine::Scene&) {});
    RegisterGameState();
  }

  void TearDown() override {
    // Quit while the folder is still there: quitting saves.
    host.reset();
    Engine::WallClock::ResetSource();
    Engine::DataFolder::Reset();
    DelvonTesting::RemoveFolder(folder);
  }

  // Starts one app run against the test's data folder; a run still going is quit first.
  void StartApp() {
    QuitApp();
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start(0));
  }

  // Ends the run (quitting saves what the managers save at quit and shutdown).
  void QuitApp() { host.reset(); }

  void AdvanceClockHours(double hours) {
    clock += static_cast<std::int64_t>(hours * 3600.0 * Engine::WallClock::TicksPerSecond);
  }

  std::filesystem::path SaveFile(std::string_view key) const { return folder / (std::string(key) + ".json"); }
  bool HasSave(std::string_view key) const { return std::filesystem::exists(SaveFile(key)); }

  // The saved record as plain JSON (null when the file is missing or does not parse).
  nlohmann::json ReadSave(std::string_view key) const {
    std::ifstream stream(SaveFile(key));
    if (!stream) return nullptr;
    return nlohmann::json::parse(stream, nullptr, false);
  }

  // Between runs only: a run going on would overwrite the file when it quits.
  void WriteSave(std::string_view key, const std::string& text) const {
    if (host) ADD_FAILURE() << "WriteSave while an app run is going";
    std::ofstream(SaveFile(key), std::ios::binary) << text;
  }

  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }

  std::set<std::string> FileNames() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  // How many nodes that survive scene changes carry this name.
  static int PersistentNodesNamed(std::string_view name) {
    const Engine::Scene& persistent = Engine::World::PersistentScene();
    int count = 0;
    for (size_t i = 0; i < persistent.RootCount(); ++i)
      if (persistent.Root(i)->Name() == name) ++count;
    return count;
  }

  std::filesystem::path folder;
  std::int64_t clock = Engine::WallClock::FromDateTime(2026, 6, 1, 10);
  std::optional<Engine::HeadlessHost> host;
};

}  // namespace Delvon::Testing

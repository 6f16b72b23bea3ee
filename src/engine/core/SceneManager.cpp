/*
 * Keeps a registry of scene builders keyed by build index, plus at most one pending load.
 * LoadScene only records the request; ApplyPendingLoad later hands it to LoadNow, which swaps the
 * scene through World, restarts the scene clock and fires the events. Registry and request share
 * one function-local state, so registering works before other statics are set up.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Entry {
  std::string name;
  SceneBuilder build;
};

struct ManagerState {
  std::map<int, Entry> scenes;
  std::optional<int> pending;
};

ManagerState& State() {
  static ManagerState state;
  return state;
}

}  // namespace

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder build) {
  State().scenes[buildIndex] = Entry{std::move(name), std::move(build)};
}

void SceneManager::ClearRegistry() { State().scenes.clear(); }

int SceneManager::SceneCountInBuild() { return static_cast<int>(State().scenes.size()); }

// With duplicate names the lowest build index wins, because the map is walked in key order.
std::optional<int> SceneManager::BuildIndexOf(std::string_view name) {
  for (const auto& [index, entry] : State().scenes)
    if (entry.name == name) return index;
  return std::nullopt;
}

void SceneManager::LoadScene(std::string_view name) {
  if (auto index = BuildIndexOf(name)) {
    // A later request in the same frame overwrites an earlier one.
    State().pending = *index;
  } else {
    Log::Error("Scene '{0}' could not be loaded: it is not in the build", name);
  }
}

void SceneManager::LoadScene(int buildIndex) {
  if (State().scenes.count(buildIndex)) {
    State().pending = buildIndex;
  } else {
    Log::Error("Scene with build index {0} could not be loaded: it is not in the build", buildIndex);
  }
}

bool SceneManager::IsLoadPending() { return State().pending.has_value(); }

const Scene& SceneManager::ActiveScene() { return World::CurrentScene(); }

Event<const SceneInfo&>& SceneManager::SceneUnloaded() {
  static Event<const SceneInfo&> event;
  return event;
}

Event<const SceneInfo&>& SceneManager::SceneLoaded() {
  static Event<const SceneInfo&> event;
  return event;
}

void SceneManager::ApplyPendingLoad() {
  if (auto pending = State().pending) {
    // Cleared before loading, so a load requested by a callback or listener during LoadNow stays
    // pending for the next call.
    State().pending.reset();
    LoadNow(*pending);
  }
}

bool SceneManager::LoadNow(int buildIndex) {
  auto it = State().scenes.find(buildIndex);
  if (it == State().scenes.end()) {
    Log::Error("Scene with build index {0} could not be loaded: it is not in the build", buildIndex);
    return false;
  }
  // Copies: a builder or listener may register scenes while this one loads.
  const std::string name = it->second.name;
  const SceneBuilder build = it->second.build;
  const Scene& old = World::CurrentScene();
  // Copied as well, because ReplaceScene destroys the old scene before the event is fired.
  const SceneInfo unloaded{old.Name(), old.BuildIndex()};
  // The empty placeholder scene has index -1, so the first load reports no unload.
  const bool hadScene = old.BuildIndex() >= 0;
  World::ReplaceScene(
      std::make_unique<Scene>(name, buildIndex),
      [&] {
        if (hadScene) SceneUnloaded().Invoke(unloaded);
      },
      build);
  // After the build and before the listeners, so they see scene time start at 0.
  Time::ResetSceneTime();
  SceneLoaded().Invoke(SceneInfo{name, buildIndex});
  return true;
}

void SceneManager::ResetPending() { State().pending.reset(); }

}  // namespace Engine

#pragma once
// Scenes by name and build index. A load requested during a frame replaces the current scene at
// the very end of that frame: the old scene's components are disabled and removed (callbacks
// first, memory after), `SceneUnloaded` fires, the new scene is built, and its components are
// created and enabled in build order. Nodes marked persistent are kept.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace Engine {

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

using SceneBuilder = std::function<void(Scene&)>;

struct SceneManager {
  // Registers (or replaces) the scene with this build index.
  static void Register(int buildIndex, std::string name, SceneBuilder build);
  static void ClearRegistry();
  static int SceneCountInBuild();
  static std::optional<int> BuildIndexOf(std::string_view name);

  // Requests a load at the end of the frame; an unknown scene is logged and ignored.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static bool IsLoadPending();

  static const Scene& ActiveScene();

  static Event<const SceneInfo&>& SceneUnloaded();
  static Event<const SceneInfo&>& SceneLoaded();

  // Runtime side: performs a pending request, or a load right now (app start).
  static void ApplyPendingLoad();
  static bool LoadNow(int buildIndex);
  static void ResetPending();
};

}  // namespace Engine

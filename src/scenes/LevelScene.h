#pragma once
// "Level" (build index 0): the island laid out from the island asset, its ground under the
// character, the spots buried inside the land, the character with detector, digging controller
// and energy drainer, the treasure fountain, the level timer and the joystick. Values come from
// LevelAssets::Current().
#include "engine/math/Rect.h"

namespace Engine {
class Scene;
}
namespace Gridwright {
class CellGrid;
}

namespace Delvon::Scenes {

inline constexpr int LevelBuildIndex = 0;
inline constexpr const char* LevelSceneName = "Level";

void BuildLevelScene(Engine::Scene& scene);

// Sets the shared walking speeds and detector distances from the level asset. Once per run, at
// load time: they are shared by every level and changed live from the tuning console, so a
// level load must not put them back.
void ApplyLevelTuning();

// The largest rectangle of land cells (in cell coordinates: x, y, width, height; empty when the
// grid has no land), where the spots are scattered.
Engine::Rect LargestLandRectangle(const Gridwright::CellGrid& cells);

}  // namespace Delvon::Scenes

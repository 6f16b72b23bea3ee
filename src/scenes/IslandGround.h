#pragma once
// The walkable ground of a generated island: the island tile generator's cells, with each land
// cell's square centred on its tile at world (2x, 0, 2y), so the ground the character stands on
// is exactly the land that is drawn.
#include "engine/physics/WalkableArea.h"
#include "generation/CellGrid.h"

namespace Delvon::Scenes {

// The tiles' spacing in world units.
inline constexpr float IslandTileSize = 2.0f;

Engine::WalkableArea IslandWalkableArea(const Gridwright::CellGrid& cells,
                                        float groundHeight = 0.0f);

}  // namespace Delvon::Scenes

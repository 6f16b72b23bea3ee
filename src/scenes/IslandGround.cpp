#include "scenes/IslandGround.h"

#include <utility>
#include <vector>

namespace Delvon::Scenes {

Engine::WalkableArea IslandWalkableArea(const Gridwright::CellGrid& cells, float groundHeight) {
  // Both grids are x-major, so the values copy across unchanged.
  std::vector<int> values(cells.Data(), cells.Data() + cells.Size());
  return Engine::WalkableArea(cells.Width(), cells.Height(), std::move(values), IslandTileSize,
                              {0.0f, 0.0f}, groundHeight);
}

}  // namespace Delvon::Scenes

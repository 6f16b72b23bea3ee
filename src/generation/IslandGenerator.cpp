/*
 * Turns island settings into placed tile nodes. Generate clears the old tiles, computes the land
 * grid from a seed, and then turns each land cell's neighbour code into a tile kind and angle.
 * Water cells get no tile.
 */
#include "generation/IslandGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/visual/Models.h"
#include "generation/GeneratorBase.h"

namespace Gridwright {

Engine::Template<Engine::Node> DefaultTilePrototype(TileKind kind) {
  Engine::IslandTileShape shape = Engine::IslandTileShape::Full;
  if (kind == TileKind::Straight) shape = Engine::IslandTileShape::Straight;
  if (kind == TileKind::Corner) shape = Engine::IslandTileShape::Corner;
  // The shape is captured by value because the builder outlives this call.
  return Engine::Template<Engine::Node>(TileKindName(kind), [shape](Engine::Node& root) {
    Engine::Models::IslandTile(shape, &root);
    return &root;
  });
}

void IslandGenerator::Generate() {
  // Returning before Clear keeps the tiles of an earlier run in place.
  if (!islandData) {
    Engine::Log::Error("IslandGenerator on {0} has no island data to generate from",
                       GetNode().Name());
    return;
  }
  // Has to precede the placing, since it removes every child of the node and would take new tiles
  // too.
  Clear();
  seed = islandData->GetSeed();
  cells = GenerateIslandCells(*islandData, seed);
  PlaceIslandTiles();
}

bool IslandGenerator::RunEditorCommand(std::string_view command) {
  if (command != EditorCommands[0]) return false;
  Generate();
  return true;
}

void IslandGenerator::Clear() {
  // While the game runs, the old tiles remain children until the frame's removal point, so for
  // that time the node holds old and new tiles together.
  if (Engine::Runtime::IsRunning()) {
    DestroyChildrenDeferred(GetNode());
  } else {
    DestroyChildrenAtOnce(GetNode());
  }
  tiles.clear();
}

void IslandGenerator::PlaceIslandTiles() {
  placements.clear();
  tiles.clear();
  for (int x = 0; x < cells.Width(); ++x) {
    for (int y = 0; y < cells.Height(); ++y) {
      if (cells(x, y) != 0) PlaceTile(x, y, GetNeighbourConfiguration(cells, x, y));
    }
  }
}

Engine::Node* IslandGenerator::PlaceTile(int x, int y, int configuration) {
  const std::optional<TileChoice> tile = ChooseTile(configuration);
  if (!tile) return nullptr;
  placements.push_back({x, y, tile->kind, tile->angle});
  Engine::Node* node =
      InstantiateTile(Prototype(tile->kind), x, y,
                      Engine::Quaternion::Euler(0.0f, static_cast<float>(tile->angle), 0.0f));
  // A null node is recorded too, which keeps `tiles` index for index with `placements`.
  tiles.emplace_back(node);
  return node;
}

Engine::Node* IslandGenerator::InstantiateTile(const Engine::Template<Engine::Node>& proto, int x,
                                               int y, Engine::Quaternion rotation) {
  // Tiles are 2 units wide, so cell (3, 1) goes to (6, 0, 2).
  const Engine::Vector3 position(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(y));
  return proto.Instantiate(position, rotation, &GetNode());
}

const Engine::Template<Engine::Node>& IslandGenerator::Prototype(TileKind kind) const {
  switch (kind) {
    case TileKind::Full: return fullPiece;
    case TileKind::Straight: return straight;
    case TileKind::Corner: return corner;
  }
  return fullPiece;
}

}  // namespace Gridwright

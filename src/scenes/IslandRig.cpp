#include "scenes/IslandRig.h"

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/math/Rect.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/visual/Light.h"
#include "engine/visual/Models.h"
#include "engine/visual/Water.h"
#include "generation/IslandGenerator.h"
#include "generation/LargestRectangle.h"
#include "generation/XorShift32.h"
#include "scenes/IslandGround.h"

namespace Delvon::Scenes {

using Engine::Node;
using Engine::Vector3;

namespace {

std::shared_ptr<Gridwright::IslandData> ToIslandData(const IslandAsset& island) {
  auto data = std::make_shared<Gridwright::IslandData>();
  data->width = std::max(3, island.Width);
  data->height = std::max(3, island.Height);
  data->randomSeed = false;
  data->seed = static_cast<uint32_t>(island.Seed);
  data->baseNoise.onChance = island.OnChance;
  data->baseNoise.useRadialNoise = island.Radial;
  // Full chance over the middle, fading to none before the rim: one round island rather than
  // an archipelago.
  data->baseNoise.radianNoise = Engine::FloatCurve({{0, 1, 0, 0}, {0.6f, 1, 0, 0}, {0.95f, 0, 0, 0}});
  data->automata.flipThreshold = island.FlipThreshold;
  data->automata.passesToApply = island.Passes;
  return data;
}

Vector3 CellCentre(int x, int y) { return {IslandTileSize * x, 0, IslandTileSize * y}; }

// Trees and rocks on land cells at the shore, picked from the island's own seed.
std::vector<Node*> PlaceObstacles(const std::vector<Gridwright::TilePlacement>& tiles, int count,
                                  uint32_t seed, Node* parent) {
  std::vector<Gridwright::TilePlacement> shore;
  for (const auto& tile : tiles)
    if (tile.kind != Gridwright::TileKind::Full) shore.push_back(tile);
  std::vector<Node*> obstacles;
  if (shore.empty() || count <= 0) return obstacles;
  XorShift32 random = XorShift32::FromSeed(seed ^ 0x9e3779b9u);
  for (int i = 0; i < count && !shore.empty(); ++i) {
    const size_t pick = random.NextIndex(static_cast<uint32_t>(shore.size()));
    const Gridwright::TilePlacement tile = shore[pick];
    shore.erase(shore.begin() + static_cast<long>(pick));
    const bool tree = (i % 2) == 0;
    Node* obstacle = Node::Create(tree ? "Tree" : "Rock", parent);
    obstacle->SetPosition(CellCentre(tile.x, tile.y));
    if (tree) {
      Engine::Models::Tree(obstacle);
    } else {
      Engine::Models::Rock(obstacle);
    }
    obstacle->AddComponent<Engine::CircleCollider>(tree ? 0.4f : 0.6f);
    obstacles.push_back(obstacle);
  }
  return obstacles;
}

}  // namespace

IslandRig BuildIslandRig(const IslandRigSettings& settings) {
  IslandRig rig;
  Engine::Physics::SetGroundHeight(0);

  // The tile generator lays the island out from the island asset, and its cells become the
  // ground the character walks on, so what is drawn is what is walkable.
  const std::shared_ptr<Gridwright::IslandData> data = ToIslandData(settings.island);
  rig.island = Node::Create("Island");
  rig.generator = rig.island->AddComponent<Gridwright::IslandGenerator>();
  rig.generator->islandData = data;
  rig.generator->Generate();
  const Gridwright::CellGrid& cells = rig.generator->cells;
  rig.ground = rig.island->AddComponent<Engine::GroundCollider>(IslandWalkableArea(cells));
  // The sea sits at the tiles' water level, below the ground, so the beaches show.
  Node* water = Node::Create("Water");
  water->SetPosition({0, Engine::IslandTileStyle{}.waterLevel, 0});
  rig.water = water->AddComponent<Engine::Water>();
  Node* sun = Node::Create("Sun");
  sun->SetRotation(Engine::Quaternion::Euler(50, -30, 0));
  rig.sun = sun->AddComponent<Engine::DirectionalLight>();

  // Spots go inside the largest stretch of land, kept off the shore by a margin.
  const Engine::Rect land = Gridwright::LargestRectangle(cells);
  const float margin = settings.spotMargin;
  const float minX = land.x * IslandTileSize - IslandTileSize * 0.5f + margin;
  const float minZ = land.y * IslandTileSize - IslandTileSize * 0.5f + margin;
  const float sizeX = std::max(0.0f, land.width * IslandTileSize - 2 * margin);
  const float sizeZ = std::max(0.0f, land.height * IslandTileSize - 2 * margin);
  rig.spotAreaCorner = {minX, 0, minZ};
  rig.spotAreaSize = {sizeX, sizeZ};
  rig.start = {minX + sizeX * 0.5f, 0, minZ + sizeZ * 0.5f};

  rig.obstacles = PlaceObstacles(rig.generator->Placements(), settings.island.Obstacles, data->seed, rig.island);
  return rig;
}

}  // namespace Delvon::Scenes

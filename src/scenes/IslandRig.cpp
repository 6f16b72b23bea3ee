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
#include "game/state/IslandSeed.h"
#include "generation/IslandGenerator.h"
#include "generation/IslandLayout.h"
#include "generation/LargestRectangle.h"
#include "generation/PoissonDiscSampler.h"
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

constexpr int SpotFills = 3;  // trial fills of the spot area per layout

Vector3 CellCentre(int x, int y) { return {IslandTileSize * x, 0, IslandTileSize * y}; }

// Where spots may lie: the largest stretch of land, kept off the shore by `margin`.
struct SpotArea {
  Vector3 corner;
  Engine::Vector2 size;
};

SpotArea SpotAreaOf(const Gridwright::CellGrid& cells, float margin) {
  const Engine::Rect land = Gridwright::LargestRectangle(cells);
  const float minX = land.x * IslandTileSize - IslandTileSize * 0.5f + margin;
  const float minZ = land.y * IslandTileSize - IslandTileSize * 0.5f + margin;
  return {{minX, 0, minZ},
          {std::max(0.0f, land.width * IslandTileSize - 2 * margin),
           std::max(0.0f, land.height * IslandTileSize - 2 * margin)}};
}

// Where the trees and rocks stand: on land cells at the shore, picked from the island's seed.
struct Obstacle {
  Vector3 position;
  bool tree;
};

std::vector<Obstacle> ChooseObstacles(const std::vector<Gridwright::TilePlacement>& tiles, int count, uint32_t seed) {
  std::vector<Gridwright::TilePlacement> shore;
  for (const auto& tile : tiles)
    if (tile.kind != Gridwright::TileKind::Full) shore.push_back(tile);
  std::vector<Obstacle> obstacles;
  XorShift32 random = XorShift32::FromSeed(seed ^ 0x9e3779b9u);
  for (int i = 0; i < count && !shore.empty(); ++i) {
    const size_t pick = random.NextIndex(static_cast<uint32_t>(shore.size()));
    const Gridwright::TilePlacement tile = shore[pick];
    shore.erase(shore.begin() + static_cast<long>(pick));
    obstacles.push_back({CellCentre(tile.x, tile.y), (i % 2) == 0});
  }
  return obstacles;
}

std::vector<Node*> PlaceObstacles(const std::vector<Obstacle>& chosen, Node* parent) {
  std::vector<Node*> obstacles;
  for (const Obstacle& o : chosen) {
    Node* obstacle = Node::Create(o.tree ? "Tree" : "Rock", parent);
    obstacle->SetPosition(o.position);
    if (o.tree) {
      Engine::Models::Tree(obstacle);
    } else {
      Engine::Models::Rock(obstacle);
    }
    obstacle->AddComponent<Engine::CircleCollider>(o.tree ? 0.4f : 0.6f);
    obstacles.push_back(obstacle);
  }
  return obstacles;
}

// How many of `hold`'s spots (at most hold.count) the island takes: the spot sampler tried on
// its spot area from a random state of `seed`, each point kept clear of the start and of the
// trees and rocks, as the level's spot list keeps its spots.
int SpotsHeld(const SpotsToHold& hold, const SpotArea& area, const std::vector<Obstacle>& obstacles, uint32_t seed) {
  const Vector3 start = area.corner + Vector3(area.size.x * 0.5f, 0, area.size.y * 0.5f);
  const auto clear = [&](Vector3 point) {
    if (Vector3::Distance(point, start) < hold.clearing) return false;
    for (const Obstacle& o : obstacles)
      if (Vector3::Distance(point, o.position) < hold.clearing) return false;
    return true;
  };
  // The fewest of a few fills: the level's own fill is one more draw of the same chance.
  std::vector<Engine::Vector2> points;
  XorShift32 random = XorShift32::FromSeed(seed ^ 0x85ebca6bu);  // apart from the island's noise
  int fewest = hold.count;
  for (int fill = 0; fill < SpotFills; ++fill) {
    points.clear();
    Corvane::Distributions::PoissonDiscSampler::GeneratePoints(hold.spacing, area.size, points, random, 8);
    int held = 0;
    for (const Engine::Vector2 point : points) {
      if (clear(area.corner + Vector3(point.x, 0, point.y))) ++held;
      if (held >= hold.count) break;
    }
    fewest = std::min(fewest, held);
  }
  return fewest;
}

// The seeds of an island's series: its own first, then spread ones (a seed one xorshift step on
// would lay out the same noise shifted by a cell).
uint32_t LayoutSeed(uint32_t seed, int layout) {
  return layout == 0 ? seed : GameData::IslandSeed::Mix(seed, 0, layout);
}

// The asset's seed, or the first of its series whose island holds the spots (else the one
// holding most). Only the grids are laid out here; the tiles once, after.
uint32_t SeedHoldingTheSpots(const Gridwright::IslandData& data, float margin, int obstacleCount,
                             const SpotsToHold& hold) {
  uint32_t best = data.seed;
  int most = -1;
  for (int layout = 0; layout < IslandLayouts; ++layout) {
    const uint32_t seed = LayoutSeed(data.seed, layout);
    const Gridwright::CellGrid cells = Gridwright::GenerateIslandCells(data, seed);
    const int held = SpotsHeld(hold, SpotAreaOf(cells, margin),
                               ChooseObstacles(Gridwright::PlaceIslandTiles(cells), obstacleCount, seed), seed);
    if (held >= hold.count) return seed;
    if (held > most) {
      most = held;
      best = seed;
    }
  }
  return best;
}

}  // namespace

IslandRig BuildIslandRig(const IslandRigSettings& settings) {
  IslandRig rig;
  Engine::Physics::SetGroundHeight(0);

  // The tile generator lays the island out from the island asset, and its cells become the
  // ground the character walks on, so what is drawn is what is walkable.
  const std::shared_ptr<Gridwright::IslandData> data = ToIslandData(settings.island);
  if (settings.hold.count > 0)
    data->seed = SeedHoldingTheSpots(*data, settings.spotMargin, settings.island.Obstacles, settings.hold);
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
  const SpotArea spots = SpotAreaOf(cells, settings.spotMargin);
  rig.spotAreaCorner = spots.corner;
  rig.spotAreaSize = spots.size;
  rig.start = spots.corner + Vector3(spots.size.x * 0.5f, 0, spots.size.y * 0.5f);

  rig.obstacles =
      PlaceObstacles(ChooseObstacles(rig.generator->Placements(), settings.island.Obstacles, data->seed), rig.island);
  return rig;
}

}  // namespace Delvon::Scenes

#include "scenes/LevelScene.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/visual/Light.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Models.h"
#include "engine/visual/Water.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/PlayerEnergyDrainer.h"
#include "game/treasures/TreasureFountain.h"
#include "game/treasures/TreasureGenerator.h"
#include "game/treasures/TreasureObject.h"
#include "generation/IslandGenerator.h"
#include "generation/IslandLayout.h"
#include "generation/XorShift32.h"
#include "player/PlayerMovement.h"
#include "scenes/CharacterRig.h"
#include "scenes/IslandGround.h"
#include "scenes/JoystickRig.h"
#include "scenes/LevelAssets.h"

namespace Delvon::Scenes {

using Engine::Node;
using Engine::Vector3;

namespace {

Gridwright::IslandData ToIslandData(const IslandAsset& island) {
  Gridwright::IslandData data;
  data.width = std::max(3, island.Width);
  data.height = std::max(3, island.Height);
  data.randomSeed = false;
  data.seed = static_cast<uint32_t>(island.Seed);
  data.baseNoise.onChance = island.OnChance;
  data.baseNoise.useRadialNoise = island.Radial;
  // Full chance over the middle, fading to none before the rim: one round island rather than
  // an archipelago.
  data.baseNoise.radianNoise = Engine::FloatCurve({{0, 1, 0, 0}, {0.6f, 1, 0, 0}, {0.95f, 0, 0, 0}});
  data.automata.flipThreshold = island.FlipThreshold;
  data.automata.passesToApply = island.Passes;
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

Engine::Rect LargestLandRectangle(const Gridwright::CellGrid& cells) {
  // Histogram of consecutive land cells above each row, then the largest rectangle under it.
  const int width = cells.Width();
  const int height = cells.Height();
  std::vector<int> run(static_cast<size_t>(width), 0);
  int bestArea = 0;
  Engine::Rect best;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) run[x] = cells(x, y) != 0 ? run[x] + 1 : 0;
    std::vector<int> stack;
    for (int x = 0; x <= width; ++x) {
      const int h = x < width ? run[x] : 0;
      while (!stack.empty() && run[stack.back()] >= h) {
        const int top = run[stack.back()];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const int area = top * (x - left);
        if (area > bestArea) {
          bestArea = area;
          best = Engine::Rect(static_cast<float>(left), static_cast<float>(y - top + 1),
                              static_cast<float>(x - left), static_cast<float>(top));
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

void ApplyLevelTuning() {
  const LevelAsset& asset = LevelAssets::Current();
  Corvane::Players::PlayerMovement::maxMovementSpeed = asset.Movement.Speed;
  Corvane::Players::PlayerMovement::customProximitySpeed = asset.Movement.ProximitySpeed;
  Digging::DiggingSpotDetector::customTriggerDistance = asset.Detector.TriggerDistance;
  Digging::DiggingSpotDetector::customManualDigDistance = asset.Detector.TriggerDistance;
  Digging::DiggingSpotDetector::customMaxDistance = asset.Detector.MaxDistance;
}

void BuildLevelScene(Engine::Scene&) {
  const LevelAsset& asset = LevelAssets::Current();
  Engine::Physics::SetGroundHeight(0);

  // The island: the tile generator lays it out from the island asset, and its cells become the
  // ground the character walks on, so what is drawn is what is walkable.
  static Gridwright::IslandData islandData;  // the generator keeps a pointer to its asset
  islandData = ToIslandData(asset.Island);
  Node* island = Node::Create("Island");
  auto* islandGenerator = island->AddComponent<Gridwright::IslandGenerator>();
  islandGenerator->islandData = &islandData;
  islandGenerator->Generate();
  const Gridwright::CellGrid& cells = islandGenerator->cells;
  const std::vector<Gridwright::TilePlacement>& tiles = islandGenerator->Placements();
  auto* ground = island->AddComponent<Engine::GroundCollider>(IslandWalkableArea(cells));
  // The sea sits at the tiles' water level, below the ground, so the beaches show.
  Node* water = Node::Create("Water");
  water->SetPosition({0, Engine::IslandTileStyle{}.waterLevel, 0});
  water->AddComponent<Engine::Water>();
  Node* sun = Node::Create("Sun");
  sun->SetRotation(Engine::Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Engine::DirectionalLight>();

  // Spots go inside the largest stretch of land, kept off the shore by a margin.
  const Engine::Rect land = LargestLandRectangle(cells);
  const float margin = asset.Spots.AreaMargin;
  const float minX = land.x * IslandTileSize - IslandTileSize * 0.5f + margin;
  const float minZ = land.y * IslandTileSize - IslandTileSize * 0.5f + margin;
  const float sizeX = std::max(0.0f, land.width * IslandTileSize - 2 * margin);
  const float sizeZ = std::max(0.0f, land.height * IslandTileSize - 2 * margin);
  const Vector3 start{minX + sizeX * 0.5f, 0, minZ + sizeZ * 0.5f};

  std::vector<Node*> excluded =
      PlaceObstacles(tiles, asset.Island.Obstacles, islandData.seed, island);

  // The character.
  CharacterRigSettings rigSettings;
  rigSettings.position = start;
  rigSettings.ground = ground;
  CharacterRig rig = BuildCharacterRig(rigSettings);
  Engine::Models::Character(rig.model);
  excluded.push_back(rig.character);

  // The spot list.
  auto* spots = Node::Create("Digging Spots")->AddComponent<Digging::DiggingSpots>();
  spots->maxAmountOfSpots = asset.Spots.MaxSpots;
  spots->diggingSpotProto.Depth = asset.Spots.Depth;
  spots->diggingSpotProto.spot = Digging::MakeDiggingSpotTemplate([](Digging::DiggingSpot&, Node& model) {
    // A low mound of loose earth where something is buried (spots sit 0.37 below the ground).
    model.SetLocalPosition({0, 0.37f, 0});
    model.SetLocalScale({0.9f, 0.12f, 0.9f});
    model.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Sphere,
                                             Engine::Color(0.50f, 0.38f, 0.24f, 1));
  });
  spots->excludedObjects = excluded;
  spots->minDistanceToPlayer = asset.Spots.StartExclusion;
  spots->centerOffset = {minX, 0, minZ};
  spots->area = {sizeX, sizeZ};
  spots->objectRadius = asset.Spots.Spacing;

  // Detector, digging controller and energy drainer ride on the character.
  auto* detector = rig.character->AddComponent<Digging::DiggingSpotDetector>();
  auto* digging = rig.character->AddComponent<Digging::Digging>();
  detector->digging = digging;
  detector->playerControls = rig.movement;
  detector->attachedTransform = rig.character;
  detector->triggerDistance = detector->manualDigDistance = asset.Detector.TriggerDistance;
  detector->maxDistance = asset.Detector.MaxDistance;
  digging->diggingSpotDetector = detector;
  digging->playerControls = rig.movement;
  digging->playerAnimator = rig.animator;
  digging->diggingSpots = spots;
  digging->playerModel = rig.model;
  digging->danceDelay = asset.Detector.DanceDelay;
  auto* drainer = rig.character->AddComponent<PlayerEnergyDrainer>();
  drainer->constantDrain = asset.Energy.ConstantDrain;
  drainer->digging = digging;
  drainer->playerAnimator = rig.animator;
  drainer->playerMovement = rig.movement;

  // Treasure sprays from the character and is sucked into a point above its head.
  Node* fountainNode = Node::Create("Treasure Fountain", rig.character);
  fountainNode->SetLocalPosition({0, 0.2f, 0});
  Node* collectPoint = Node::Create("Treasure Collect Point", rig.character);
  collectPoint->SetLocalPosition({0, 2.6f, 0});
  auto* fountain = fountainNode->AddComponent<Treasures::TreasureFountain>();
  fountain->attachedTransform = fountainNode;
  fountain->endPositions = collectPoint;
  fountain->protoBall = Treasures::MakeTreasureObjectTemplate([](Treasures::TreasureObject& piece, Node& model) {
    Engine::Models::TreasurePiece(Engine::TreasurePieceKind::Coin, &model);
    if (piece.attachedRigidbody) piece.attachedRigidbody->radius = 0.15f;
  });
  fountain->angle = asset.Treasure.Angle;
  fountain->customGravity = asset.Treasure.Gravity;
  fountain->duration = asset.Treasure.Duration;
  fountain->amount = asset.Treasure.Amount;
  fountain->force = asset.Treasure.Force;
  fountain->endTime = asset.Treasure.EndTime;
  fountain->recallTime = asset.Treasure.RecallTime;
  fountain->haptic = Engine::HapticPreset::Success;
  auto* generator = fountainNode->AddComponent<Treasures::TreasureGenerator>();
  generator->digging = digging;
  generator->treasureFountain = fountain;
  generator->totalValueForLevel = asset.Treasure.TotalValue;

  // The level timer.
  auto* timer = Node::Create("Level Timer")->AddComponent<Digging::CountDownTimer>();
  timer->defaultDuration = asset.Timer.Duration;
  timer->digging = digging;
  timer->playerMovement = rig.movement;
  timer->diggingSpotDetector = detector;

  // Input.
  BuildJoystick();
  BuildEventSystem();
}

}  // namespace Delvon::Scenes

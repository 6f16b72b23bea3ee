#pragma once
// The digging loop of a level: the spot list that buries the spots (a "Digging Spots" node,
// each spot a low earth mound), and on the character the treasure detector, the digging
// controller and the energy drainer, wired to the character's movement and animator.
// Call it while a scene is being built, after the character rig.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "scenes/CharacterRig.h"
#include "scenes/LevelAssets.h"

namespace Engine {
class Node;
}
namespace Delvon::Digging {
class Digging;
class DiggingSpotDetector;
class DiggingSpots;
}  // namespace Delvon::Digging
class PlayerEnergyDrainer;

namespace Delvon::Scenes {

struct DiggingRigSettings {
  SpotsAsset spots;
  DetectorAsset detector;
  EnergyAsset energy;
  const CharacterRig* character = nullptr;  // required
  Engine::Vector3 areaCorner;               // world corner of the spot area
  Engine::Vector2 areaSize;                 // along world X and Z
  std::vector<Engine::Node*> excluded;      // no spot this near them (spots.StartExclusion)
};

// Pointers valid while the scene lives (the level rig publishes Refs).
struct DiggingRig {
  Digging::DiggingSpots* spots = nullptr;
  Digging::DiggingSpotDetector* detector = nullptr;
  Digging::Digging* digging = nullptr;
  PlayerEnergyDrainer* drainer = nullptr;
};

DiggingRig BuildDiggingRig(const DiggingRigSettings& settings);

}  // namespace Delvon::Scenes

#pragma once
// The night pursuer of a level: a hooded figure floating a little above the ground, carrying a
// lantern whose point light brightens as it closes in, driven by a Pursuer (which switches the
// whole figure off by day). The defaults are mild: it patrols slowly, chases more slowly than
// the character walks even when near treasure (4 units per second), gives up beyond 4 units and
// must come within 0.9 of the character to strike.
// Call it while a scene is being built, after the character and digging rigs.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Node;
class PointLight;
}  // namespace Engine
namespace Delvon::Digging {
class Digging;
class DiggingSpots;
}  // namespace Delvon::Digging
class PlayerEnergyDrainer;
class Pursuer;

namespace Delvon::Scenes {

struct PursuerRigSettings {
  // Where it stands at start, well away from the character (the spot area's corner does).
  Engine::Vector3 position;
  PlayerEnergyDrainer* drainer = nullptr;
  Digging::DiggingSpots* spots = nullptr;
  Digging::Digging* digging = nullptr;
  Engine::Node* character = nullptr;
  Engine::Node* camera = nullptr;
  float patrolSpeed = 1.2f;  // also its turning rate, radians per second
  float pursueSpeed = 2.6f;
  float pursueDistance = 4.0f;
  float strikingRange = 0.9f;
  float minIdleDuration = 3.0f;
  float maxIdleDuration = 6.0f;
  float minIntensity = 1.0f;
  float maxIntensity = 4.0f;
  float lightRange = 6.0f;
  Engine::Color lightColor{0.55f, 0.85f, 1.0f, 1.0f};
};

// Pointers valid while the scene lives.
struct PursuerRig {
  Engine::Node* root = nullptr;   // moved by the pursuer; also its body, turned toward its goal
  Engine::Node* model = nullptr;  // turned toward the camera while it strikes
  Pursuer* pursuer = nullptr;
  Engine::PointLight* light = nullptr;
};

PursuerRig BuildPursuerRig(const PursuerRigSettings& settings);

}  // namespace Delvon::Scenes

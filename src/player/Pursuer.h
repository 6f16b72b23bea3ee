#pragma once
// The night pursuer: it patrols from one undug spot to the next, rests a while at each, chases
// the character once it comes closer than `pursueDistance`, and drains all its energy while it
// is closer than `strikingRange`. Its light shines at `minIntensity` on patrol and grows as it
// closes in on the character. By day it switches its own node off when it starts and takes no
// part in the level.
//
// Start (by night): it listens to `digging`'s DiggingStateChanged, and its route is the world
// position of every live spot, in the shared list's order; the first is the first target.
//
// Every frame, unless resting: a target less than 1 away starts a rest (also while chasing) and
// nothing else happens that frame. Otherwise a character closer than `pursueDistance` is chased
// at `pursueSpeed`, else the target is approached at `patrolSpeed`: the node moves straight
// toward that goal (in all three axes) and never past it. While chasing, the light's intensity is
// (pursueDistance - strikingRange) / (d - strikingRange), d the body's distance to the
// character: 1 at the pursuit distance, rising as it closes in. That value is unbounded (infinite
// at the striking range, negative inside it), so what reaches the light is clamped to
// [0, MaxLightIntensity] (not-a-number gives 0). Closer than `strikingRange`, every frame the
// drainer's Catch() runs (the first drains all the energy and ends the level; a refill bought
// after it is not drained again) and the model turns toward the camera at `patrolSpeed` / 5
// radians per second. On patrol the light shines at `minIntensity`. Last, the body turns toward
// the goal at `patrolSpeed` radians per second.
//
// A rest lasts a random time in [minIdleDuration, maxIdleDuration] seconds of game time (the
// global random source); it neither moves, turns, changes its light nor strikes, and then
// patrols on to the next target (the next route point, wrapping round).
//
// Every digging state change, start or end, takes that position out of the route when it is
// there (exactly): the first occurrence goes; a route left with one point or none gains the
// character's position at that moment as a fixed point (unless already there); and when the
// current target was that position (within 0.00001) the next point becomes the target.
//
// A level without spots has no route: the pursuer rests where it stands for the whole level,
// without patrolling, chasing or striking. Null references are skipped; without
// `attachedTransform` the pursuer's own node stands in for its body.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Light;
class Node;
}  // namespace Engine
namespace Delvon::Digging {
class Digging;
class DiggingSpots;
}  // namespace Delvon::Digging
class PlayerEnergyDrainer;

class Pursuer : public Engine::Component {
 public:
  enum class MovementMode { Patrol = 0, Pursue = 1, Idle = 2 };

  // The most a chase can light the lamp (the formula itself has no bound near the striking range).
  static constexpr float MaxLightIntensity = 8.0f;

  // Settings. Those marked "kept" are carried for the scene and read by nothing.
  PlayerEnergyDrainer* energyDrainer = nullptr;
  Delvon::Digging::DiggingSpots* diggingSpots = nullptr;  // kept: the route comes from the shared list
  Delvon::Digging::Digging* digging = nullptr;
  Engine::Node* playerTransform = nullptr;
  Engine::Node* attachedTransform = nullptr;  // the body: striking distance, turned toward the goal
  Engine::Node* modelTransform = nullptr;     // turned toward the camera while striking
  Engine::Node* cameraTransform = nullptr;
  Engine::Light* attachedLight = nullptr;
  float minIntensity = 0;
  float maxIntensity = 0;  // kept
  float patrolSpeed = 0;   // units per second, and the turning rate in radians per second
  float pursueSpeed = 0;
  float pursueDistance = 0;
  float strikingRange = 0;
  float minIdleDuration = 0;
  float maxIdleDuration = 0;

  MovementMode Mode() const { return movementMode; }
  const std::vector<Engine::Vector3>& PatrolPoints() const { return patrolPoints; }
  int TargetIndex() const { return targetIndex; }
  Engine::Vector3 TargetPosition() const { return targetPosition; }
  // Whether it has struck the character in this scene (a level's report says so).
  bool Struck() const { return struck; }

  // The chase light for a body `distance` from the character, clamped as described above.
  float PursuitIntensity(float distance) const;

  void OnStart() override;
  void OnUpdate() override;
  void OnRemoved() override;

 private:
  void OnDiggingSpotRemoved(bool startedDigging, Engine::Vector3 spot);
  void NextTarget();
  // Turns the node's forward axis toward `target` by at most frame time x `speed` radians and
  // keeps it upright.
  static void FacePosition(Engine::Vector3 target, float speed, Engine::Node& transformToRotate);
  Engine::FrameTask Idle();
  Engine::Node& Body() const;

  MovementMode movementMode = MovementMode::Patrol;
  std::vector<Engine::Vector3> patrolPoints;
  int targetIndex = 0;
  Engine::Vector3 targetPosition;
  Engine::Subscription diggingStateChanged;
  bool struck = false;
};

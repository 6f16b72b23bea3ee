#pragma once
// One guide trail: a particle effect that travels from the character to a spot. StartGuiding
// puts the guider's node under the character (keeping its own height), moves it to the spot
// (same height) in 4 s with a bouncing ease and plays the effect; StopGuiding stops the effect
// (live particles fade out) and sets `nextSpawnTime` to the game time + `cooldown`. The move is
// not stopped: the unseen guider travels on to its target. A new StartGuiding replaces a move
// still running. A null particle system is skipped.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {
class ParticleSystem;
}

class TreasureGuider : public Engine::Component {
 public:
  static constexpr float TravelDuration = 4.0f;

  // Settings. Those marked "kept" are carried for the scene and read by nothing.
  Engine::ParticleSystem* attachedParticleSystem = nullptr;
  float initialDelay = 0;  // kept
  float cooldown = 0;      // seconds

  void StartGuiding(Engine::Vector3 target, Engine::Vector3 playerPosition);
  void StopGuiding();

  bool IsGuiding() const { return isGuiding; }
  float NextSpawnTime() const { return nextSpawnTime; }

 private:
  float nextSpawnTime = 0;
  bool isGuiding = false;
  Engine::TweenId move;
};

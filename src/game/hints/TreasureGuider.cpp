#include "game/hints/TreasureGuider.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/visual/ParticleSystem.h"

void TreasureGuider::StartGuiding(Engine::Vector3 target, Engine::Vector3 playerPosition) {
  isGuiding = true;
  Engine::Node& node = GetNode();
  const float height = node.Position().y;
  node.SetPosition({playerPosition.x, height, playerPosition.z});
  // Two moves of one node would fight over it every step; the newer one is the one that counts.
  move.Kill();
  move = Engine::Tweens::MoveTo(node, {target.x, height, target.z}, TravelDuration)
             .SetEase(Engine::Ease::OutBounce)
             .SetSnapping(false);
  if (attachedParticleSystem) attachedParticleSystem->Play();
}

void TreasureGuider::StopGuiding() {
  if (attachedParticleSystem) attachedParticleSystem->Stop();
  isGuiding = false;
  nextSpawnTime = Engine::Time::GameTime() + cooldown;
}

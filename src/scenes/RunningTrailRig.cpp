/*
 * Hangs a looping dust emitter on the character and hands it to the character's input.
 */
#include "scenes/RunningTrailRig.h"

#include "engine/core/Node.h"
#include "engine/visual/ParticleSystem.h"
#include "player/PlayerInput.h"

namespace Delvon::Scenes {

Engine::ParticleSystem* BuildRunningTrailRig(const RunningTrailRigSettings& settings) {
  Engine::Node* node = Engine::Node::Create("Running Trail", settings.character->character);
  node->SetLocalPosition(settings.offset);
  auto* trail = node->AddComponent<Engine::ParticleSystem>();
  Engine::ParticleSystem::Settings& s = trail->settings;
  s.emissionRate = 26;
  s.burst = 2;
  s.lifetime = 0.6f;
  s.startSpeed = 0.6f;
  s.speedSpread = 0.3f;
  s.startSize = 0.4f;
  s.endSize = 0.8f;
  s.startColor = {0.66f, 0.54f, 0.38f, 0.75f};
  s.endColor = {0.66f, 0.54f, 0.38f, 0.0f};
  s.gravity = 0.8f;
  s.shapeRadius = 0.18f;
  s.duration = 1.0f;
  s.looping = true;
  // At 26 a second living 0.6 seconds, about 16 puffs are alive at once, plus the burst of 2, so
  // the cap leaves room.
  s.maxParticles = 40;
  s.sprite = "particle";
  // The input may be missing, and the trail is then only returned; the character itself must be
  // there.
  if (settings.character->input) settings.character->input->runningTrail = trail;
  return trail;
}

}  // namespace Delvon::Scenes

/*
 * Creates one node with the DiggingEffects component and gives it three templates: the hole, the
 * dust and the glitter. Each build function furnishes the root node it is given and returns the
 * object its template stands for, the node itself for the hole and the particle system for the
 * other two.
 */
#include "scenes/DiggingEffectsRig.h"

#include "engine/core/Node.h"
#include "engine/visual/Models.h"
#include "engine/visual/ParticleSystem.h"
#include "game/digging/DiggingEffects.h"

namespace Delvon::Scenes {

using Engine::Color;
using Engine::Node;
using Engine::ParticleSystem;

DiggingEffectsRig BuildDiggingEffectsRig(const DiggingEffectsRigSettings& settings) {
  DiggingEffectsRig rig;
  rig.effects = Node::Create("Digging Effects")->AddComponent<Digging::DiggingEffects>();
  rig.effects->digging = settings.digging;
  rig.effects->holePosition = settings.holePosition;

  // The hole's root is what the effects scale with the progress; the model inside sets its size.
  const float holeSize = settings.holeSize;
  // Captures a copied float rather than the settings reference, which may be gone when a copy is
  // built. The two scales multiply: with a size of 1.4 and the root at half scale, the hole is 0.7
  // across.
  rig.effects->holeModel = Engine::Template<>("Hole", [holeSize](Node& root) {
    Node* model = Engine::Models::Hole(&root);
    model->SetLocalScale({holeSize, 1, holeSize});
    return &root;
  });

  rig.effects->groundParticles = Engine::Template<ParticleSystem>("Ground Particles", [](Node& root) {
    auto* dust = root.AddComponent<ParticleSystem>();
    ParticleSystem::Settings& s = dust->settings;
    s.emissionRate = 26;
    s.burst = 6;
    s.lifetime = 0.7f;
    s.startSpeed = 1.8f;
    s.speedSpread = 0.7f;
    s.startSize = 0.32f;
    s.endSize = 0.1f;
    s.startColor = Color(0.45f, 0.30f, 0.16f, 0.9f);
    s.endColor = Color(0.45f, 0.30f, 0.16f, 0.0f);
    s.gravity = 4;
    s.shapeRadius = 0.45f;
    s.duration = 1;
    s.looping = true;
    // Leaves headroom: 26 per second living 0.7 s is about 18 particles, plus the burst of 6.
    s.maxParticles = 64;
    return dust;
  });

  rig.effects->treasureParticles = Engine::Template<ParticleSystem>("Treasure Particles", [](Node& root) {
    auto* glitter = root.AddComponent<ParticleSystem>();
    ParticleSystem::Settings& s = glitter->settings;
    // One burst of 16 and nothing after it, exactly filling maxParticles. Speed spread and shape
    // radius are not set here and keep their defaults.
    s.emissionRate = 0;
    s.burst = 16;
    s.lifetime = 0.8f;
    s.startSpeed = 2.5f;
    s.startSize = 0.18f;
    s.endSize = 0.05f;
    s.startColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
    s.endColor = Color(1.0f, 0.85f, 0.3f, 0.0f);
    s.gravity = 3;
    s.duration = 0.5f;
    s.looping = false;
    s.maxParticles = 16;
    return glitter;
  });
  return rig;
}

}  // namespace Delvon::Scenes

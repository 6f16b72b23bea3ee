/*
 * Assembles the chest in code: a template whose build function puts a ChestTween on the root,
 * hangs the chest model beneath it and wires the model's parts and three effects into the tween's
 * fields. BuildChestRig makes the one scene node that carries the TreasureTween and hands it that
 * template together with the caller's digging, timer and effects pointers. No animation runs here;
 * the timings are only passed on to the components.
 */
#include "scenes/ChestRig.h"

#include "engine/core/Node.h"
#include "engine/visual/Light.h"
#include "engine/visual/Models.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/treasures/ChestTween.h"
#include "game/treasures/TreasureTween.h"

namespace Delvon::Scenes {

using Engine::Color;
using Engine::Node;
using Engine::ParticleSystem;

namespace {

const Color gold{1.0f, 0.82f, 0.3f, 1.0f};

// Same red, green and blue with alpha 0, so a gold particle that ends on this colour fades out
// without a change of hue.
Color Transparent(Color c) { return {c.r, c.g, c.b, 0.0f}; }

ParticleSystem* Sparkle(Node* parent) {
  Node* node = Node::Create("Sparkle", parent);
  node->SetLocalPosition({0, 0.7f, 0});
  auto* sparkle = node->AddComponent<ParticleSystem>();
  ParticleSystem::Settings& s = sparkle->settings;
  s.emissionRate = 14;
  s.burst = 10;
  s.lifetime = 0.9f;
  s.startSpeed = 0.9f;
  s.speedSpread = 0.4f;
  s.startSize = 0.16f;
  s.endSize = 0.04f;
  s.startColor = Color(1.0f, 0.97f, 0.75f, 1.0f);
  s.endColor = Transparent(gold);
  s.gravity = -0.4f;  // drifts up
  s.shapeRadius = 0.45f;
  s.duration = 0.8f;
  s.looping = false;
  // Burst plus steady emission stays under this cap: 10 + 14 × 0.8 s is about 21 particles, and
  // with a lifetime of 0.9 s they can all be alive at once.
  s.maxParticles = 24;
  return sparkle;
}

Node* Glare(Node* parent) {
  Node* glare = Node::Create("Glare", parent);
  glare->SetLocalPosition({0, 0.75f, 0});
  auto* light = glare->AddComponent<Engine::PointLight>();
  light->color = gold;
  light->intensity = 1.6f;
  light->range = 3.5f;
  auto* glow = glare->AddComponent<Engine::SpriteRenderer>();
  glow->sprite = "particle";
  glow->faceCamera = true;
  glow->size = {1.8f, 1.8f};
  glow->color = Color(1.0f, 0.9f, 0.55f, 0.55f);
  return glare;
}

ParticleSystem* Explosion(Node* parent) {
  Node* node = Node::Create("Treasure Explosion", parent);
  node->SetLocalPosition({0, 0.6f, 0});
  auto* explosion = node->AddComponent<ParticleSystem>();
  ParticleSystem::Settings& s = explosion->settings;
  // With no steady emission the whole spray comes from the burst, which already equals
  // maxParticles (40); a larger burst needs a larger cap too.
  s.emissionRate = 0;
  s.burst = 40;
  s.lifetime = 1.1f;
  s.startSpeed = 4.0f;
  s.speedSpread = 1.5f;
  s.startSize = 0.24f;
  s.endSize = 0.12f;
  s.startColor = gold;
  s.endColor = Transparent(gold);
  s.gravity = 7;
  s.shapeRadius = 0.3f;
  s.duration = 0.5f;
  s.looping = false;
  s.maxParticles = 40;
  return explosion;
}

}  // namespace

Engine::Template<ChestTween> MakeChestTemplate(const ChestRigSettings& settings) {
  // The settings are captured by value, so the build function can run after MakeChestTemplate has
  // returned and the caller's struct is gone.
  return Engine::Template<ChestTween>("Treasure Chest", [settings](Node& root) {
    auto* chest = root.AddComponent<ChestTween>();
    const Engine::ChestModel model = Engine::Models::Chest(&root);
    model.root->SetLocalPosition({0, -settings.buriedDepth, 0});
    chest->chestRoot = model.root;
    chest->chestTop = model.top;
    chest->chestBottom = model.bottom;
    chest->openTopReference = model.openTopReference;
    // The effects hang on the model's root, not on the chest's own node, so they start buried and
    // rise with the chest: at the default depth of 2 the sparkle begins at 0.7 - 2 = -1.3.
    chest->sparkle = Sparkle(model.root);
    chest->glare = Glare(model.root);
    chest->treasureExplosion = Explosion(model.root);
    chest->finalHeightOffest = settings.finalHeightOffset;
    chest->liftCount = settings.liftCount;
    chest->liftDelay = settings.liftDelay;
    chest->liftDuration = settings.liftDuration;
    chest->openingDelay = settings.openingDelay;
    chest->openingDuration = settings.openingDuration;
    return chest;
  });
}

ChestRig BuildChestRig(const ChestRigSettings& settings) {
  ChestRig rig;
  rig.treasureTween = Node::Create("Treasure Tween")->AddComponent<TreasureTween>();
  rig.treasureTween->countdown = settings.countdown;
  rig.treasureTween->diggingEffects = settings.diggingEffects;
  rig.treasureTween->digging = settings.digging;
  rig.treasureTween->chestProto = MakeChestTemplate(settings);
  rig.treasureTween->chestStartPosition = settings.chestStartPosition;
  return rig;
}

}  // namespace Delvon::Scenes

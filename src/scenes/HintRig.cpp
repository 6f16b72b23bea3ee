/*
 * Builds the markers and guide trails that point to buried treasure, and wires them to the level's
 * digging objects. The cross and arrow are made first, as nodes of their own, then handed to the
 * hint component that uses them. The guides work differently: their manager gets a template, a
 * recipe for making a guider, instead of finished nodes. Everything is linked by plain pointers
 * taken from the settings, so those objects must exist before BuildHintRig runs.
 */
#include "scenes/HintRig.h"

#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "game/hints/DiggingSpotHint.h"
#include "game/hints/TreasureGuideManager.h"
#include "game/hints/TreasureGuider.h"

namespace Delvon::Scenes {

using Engine::Node;
using Engine::PrimitiveType;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// A glowing part of a marker (unlit, so it reads by night as well).
void Part(Node* parent, PrimitiveType type, Vector3 position, Vector3 scale, Quaternion rotation,
          Engine::Color color) {
  Node* node = Node::Create("Part", parent);
  node->SetLocalPosition(position);
  node->SetLocalRotation(rotation);
  node->SetLocalScale(scale);
  node->AddComponent<Engine::MeshRenderer>(type, color)->lit = false;
}

// Two flat bars crossed on the ground.
Node* BuildCross(Engine::Color color) {
  Node* cross = Node::Create("Hint Cross");
  // Both bars share one centre and differ only in their turn about the vertical axis, 45 degrees
  // each way, so they meet at a right angle.
  for (float angle : {45.0f, -45.0f})
    Part(cross, PrimitiveType::Cube, {}, {1.2f, 0.04f, 0.24f}, Quaternion::Euler(0, angle, 0), color);
  return cross;
}

// A downward arrow: a shaft over a cone whose tip is the node's position.
Node* BuildArrow(Engine::Color color) {
  Node* arrow = Node::Create("Hint Arrow");
  // The half turn about X points the cone down. Its height is 0.6, so raising its centre by 0.3
  // puts the tip at the arrow's origin, and the arrow can be placed by the point it marks.
  Part(arrow, PrimitiveType::Cone, {0, 0.3f, 0}, {0.65f, 0.6f, 0.65f}, Quaternion::Euler(180, 0, 0), color);
  Part(arrow, PrimitiveType::Cylinder, {0, 0.95f, 0}, {0.24f, 0.35f, 0.24f}, Quaternion::Identity(), color);
  return arrow;
}

// The lambda captures height and cooldown by value because it is kept in the template and runs
// after this function has returned.
Engine::Template<TreasureGuider> GuiderTemplate(float height, float cooldown) {
  return {"Treasure Guider", [height, cooldown](Node& root) {
            root.SetLocalPosition({0, height, 0});
            auto* trail = root.AddComponent<Engine::ParticleSystem>();
            // Golden sparks that drift up and fade, left behind as the guider travels.
            Engine::ParticleSystem::Settings& s = trail->settings;
            // 45 sparks a second living 1.1 seconds give about 50 alive at once, which fits under
            // the limit of 64 below. Raise maxParticles too if the rate or lifetime grows.
            s.emissionRate = 45;
            s.lifetime = 1.1f;
            s.startSpeed = 0.35f;
            s.speedSpread = 0.2f;
            s.startSize = 0.32f;
            s.endSize = 0.06f;
            s.startColor = {1.0f, 0.86f, 0.32f, 0.95f};
            s.endColor = {1.0f, 0.62f, 0.12f, 0.0f};
            // Negative, so the sparks rise instead of falling.
            s.gravity = -0.4f;
            s.shapeRadius = 0.12f;
            s.duration = 1;
            s.looping = true;
            s.maxParticles = 64;
            auto* guider = root.AddComponent<TreasureGuider>();
            guider->attachedParticleSystem = trail;
            guider->cooldown = cooldown;
            return guider;
          }};
}

}  // namespace

HintRig BuildHintRig(const HintRigSettings& settings) {
  HintRig rig;
  rig.cross = BuildCross(settings.markerColor);
  rig.arrow = BuildArrow(settings.markerColor);
  Node* hints = Node::Create("Digging Spot Hint");
  rig.hint = hints->AddComponent<DiggingSpotHint>();
  rig.hint->digging = settings.digging;
  rig.hint->playerTransform = settings.character;
  rig.hint->xHint = rig.cross;
  rig.hint->arrowHint = rig.arrow;
  rig.hint->arrowHeight = settings.arrowHeight;
  rig.hint->hintDistance = settings.hintDistance;

  rig.guides = Node::Create("Treasure Guides")->AddComponent<TreasureGuideManager>();
  rig.guides->proto = GuiderTemplate(settings.guiderHeight, settings.guiderCooldown);
  rig.guides->diggingSpots = settings.spots;
  rig.guides->digging = settings.digging;
  rig.guides->playerTransform = settings.character;
  return rig;
}

}  // namespace Delvon::Scenes

/*
 * Assembles the pursuer from two nested nodes: a root that stands for its place in the level, and
 * a model below it that carries the mesh, the eyes and the lantern with its light. The Pursuer
 * component sits on the root and is given both nodes, the light and the settings. The pointers in
 * the settings are passed on unchecked.
 */
#include "scenes/PursuerRig.h"

#include "engine/core/Node.h"
#include "engine/visual/Light.h"
#include "engine/visual/MeshBuilder.h"
#include "engine/visual/MeshRenderer.h"
#include "player/Pursuer.h"

namespace Delvon::Scenes {

using Engine::Color;
using Engine::Node;
using Engine::PrimitiveType;

namespace {

// The figure as one mesh: robe, hood and arm, facing +Z with the hem at y = 0.
std::shared_ptr<const Engine::Mesh> FigureMesh() {
  // Built on the first call and shared by every pursuer after that; it is const, so none can alter
  // it for the others.
  static const auto mesh = [] {
    const Color robe{0.16f, 0.14f, 0.22f, 1.0f}, hood{0.11f, 0.10f, 0.16f, 1.0f};
    // Parts are placed by their middles: a robe 1.5 high centred at 0.75 has its hem at 0.
    return std::make_shared<const Engine::Mesh>(
        Engine::MeshBuilder()
            .Add(PrimitiveType::Cone, {0, 0.75f, 0}, {0.9f, 1.5f, 0.9f}, robe)
            .Add(PrimitiveType::Sphere, {0, 1.55f, 0}, {0.55f, 0.6f, 0.55f}, hood)
            .Add(PrimitiveType::Cylinder, {0.32f, 1.05f, 0.18f}, {0.14f, 0.28f, 0.14f}, robe,
                 Engine::Quaternion::Euler(60, 0, 0))
            .Build());
  }();
  return mesh;
}

Node* Glowing(Node* parent, const char* name, PrimitiveType type, Engine::Vector3 position,
              Engine::Vector3 scale, Color color) {
  Node* node = Node::Create(name, parent);
  node->SetLocalPosition(position);
  node->SetLocalScale(scale);
  // Unlit, so the eyes and the lantern keep their full colour in the dark.
  node->AddComponent<Engine::MeshRenderer>(type, color)->lit = false;
  return node;
}

}  // namespace

PursuerRig BuildPursuerRig(const PursuerRigSettings& settings) {
  PursuerRig rig;
  rig.root = Node::Create("Pursuer");
  rig.root->SetPosition(settings.position);

  // It floats: its route runs through the spots, which lie a little below the ground.
  rig.model = Node::Create("Model", rig.root);
  // Only the model is raised; the root stays at the given position, and the hem hangs 0.45 above
  // it.
  rig.model->SetLocalPosition({0, 0.45f, 0});
  rig.model->AddComponent<Engine::MeshRenderer>()->mesh = FigureMesh();
  const Color eyes{0.75f, 1.0f, 0.95f, 1.0f};
  Glowing(rig.model, "Left Eye", PrimitiveType::Sphere, {-0.1f, 1.58f, 0.25f}, {0.08f, 0.06f, 0.05f}, eyes);
  Glowing(rig.model, "Right Eye", PrimitiveType::Sphere, {0.1f, 1.58f, 0.25f}, {0.08f, 0.06f, 0.05f}, eyes);

  Node* lantern = Glowing(rig.model, "Lantern", PrimitiveType::Sphere, {0.34f, 0.82f, 0.42f},
                          {0.22f, 0.26f, 0.22f}, settings.lightColor);
  // On the lantern's own node, below the model, so the light follows every move and turn of the
  // figure.
  rig.light = lantern->AddComponent<Engine::PointLight>();
  rig.light->color = settings.lightColor;
  // Starts at the same minimum the Pursuer is given, so there is no jump in brightness when it
  // takes over.
  rig.light->intensity = settings.minIntensity;
  rig.light->range = settings.lightRange;

  rig.pursuer = rig.root->AddComponent<Pursuer>();
  rig.pursuer->energyDrainer = settings.drainer;
  rig.pursuer->diggingSpots = settings.spots;
  rig.pursuer->digging = settings.digging;
  rig.pursuer->playerTransform = settings.character;
  // Root and model are handed over separately, so that turning the model toward the camera leaves
  // the root's heading alone.
  rig.pursuer->attachedTransform = rig.root;
  rig.pursuer->modelTransform = rig.model;
  rig.pursuer->cameraTransform = settings.camera;
  rig.pursuer->attachedLight = rig.light;
  rig.pursuer->minIntensity = settings.minIntensity;
  rig.pursuer->maxIntensity = settings.maxIntensity;
  rig.pursuer->patrolSpeed = settings.patrolSpeed;
  rig.pursuer->pursueSpeed = settings.pursueSpeed;
  rig.pursuer->pursueDistance = settings.pursueDistance;
  rig.pursuer->strikingRange = settings.strikingRange;
  rig.pursuer->minIdleDuration = settings.minIdleDuration;
  rig.pursuer->maxIdleDuration = settings.maxIdleDuration;
  return rig;
}

}  // namespace Delvon::Scenes

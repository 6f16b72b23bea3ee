/*
 * Sets up the parts of a level that change between day and night. One holder node, the sun's own
 * if there is a sun, carries the DayTimeLighting, the sun's day switch and the sky component,
 * while each torch carries a night switch for its light. The day colours are taken from the sun
 * and the camera as they are at the call, so both must already have their daytime look.
 */
#include "scenes/LightingRig.h"

#include "engine/core/Node.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/MeshRenderer.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/lighting/SkyAmbience.h"
#include "game/lighting/TimeSensitiveLight.h"

namespace Delvon::Scenes {

using Engine::Node;
using Engine::Vector3;

namespace {

Engine::MeshRenderer* Part(Node* parent, const char* name, Engine::PrimitiveType type, Vector3 position,
                           Vector3 scale, Engine::Color color) {
  Node* node = Node::Create(name, parent);
  node->SetLocalPosition(position);
  node->SetLocalScale(scale);
  return node->AddComponent<Engine::MeshRenderer>(type, color);
}

Torch BuildTorch(const LightingRigSettings& settings, Vector3 position) {
  Torch torch;
  torch.node = Node::Create("Torch");
  torch.node->SetPosition(position);
  // Taking a cylinder's y scale as its half height, the pole runs from 0 to 1.6, and the bowl's
  // underside, 1.66 - 0.06, meets its top. Change one height and the parts above must move with
  // it.
  Part(torch.node, "Pole", Engine::PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.16f, 0.8f, 0.16f},
       {0.42f, 0.28f, 0.16f, 1.0f});
  Part(torch.node, "Bowl", Engine::PrimitiveType::Cylinder, {0, 1.66f, 0}, {0.36f, 0.06f, 0.36f},
       {0.30f, 0.30f, 0.32f, 1.0f});
  // The flame glows by itself, by day as well; only its light waits for the night.
  Part(torch.node, "Flame", Engine::PrimitiveType::Cone, {0, 1.93f, 0}, {0.3f, 0.46f, 0.3f},
       settings.flameColor)->lit = false;
  // The light and its switch share a child node at flame height, apart from the visible parts.
  Node* glow = Node::Create("Light", torch.node);
  glow->SetLocalPosition({0, 2.0f, 0});
  torch.light = glow->AddComponent<Engine::PointLight>();
  torch.light->color = settings.flameColor;
  torch.light->intensity = settings.torchIntensity;
  torch.light->range = settings.torchRange;
  torch.switcher = glow->AddComponent<TimeSensitiveLight>();
  torch.switcher->lightingMode = LightingMode::Night;
  torch.switcher->attachedLight = torch.light;
  return torch;
}

}  // namespace

LightingRig BuildLightingRig(const LightingRigSettings& settings) {
  LightingRig rig;
  // Without a sun the lighting still needs a node to live on, so it gets one of its own.
  Node* holder = settings.sun ? &settings.sun->GetNode() : Node::Create("Day Time Lighting");
  rig.lighting = holder->AddComponent<DayTimeLighting>();
  rig.lighting->chanceForNight = settings.chanceForNight;
  rig.lighting->attachedTransform = holder;
  rig.lighting->attachedLight = settings.sun;
  if (settings.sun) {
    // Day and night use the same angles, so only the sun's colour differs between them.
    rig.lighting->day = {settings.sun->color, {50, -30}};
    rig.lighting->night = {{0.35f, 0.40f, 0.65f, 1.0f}, {50, -30}};
    // The draw may leave the time of day as the last level had it; the sun follows the flag
    // from the start, not the state the scene built it in.
    rig.sunSwitch = holder->AddComponent<TimeSensitiveLight>();
    rig.sunSwitch->lightingMode = LightingMode::Day;
    rig.sunSwitch->attachedLight = settings.sun;
  }
  if (settings.camera) {
    rig.sky = holder->AddComponent<SkyAmbience>();
    rig.sky->camera = settings.camera;
    // Copied before anything here darkens the camera, so these are the values to return to by day.
    rig.sky->dayBackground = settings.camera->backgroundColor;
    rig.sky->dayAmbient = settings.camera->ambientLight;
  }
  // Offsets are added to the start: from (10, 0, 4), the offset (-2, 0, 1.5) puts a torch at (8,
  // 0, 5.5).
  for (const Vector3& offset : settings.torchOffsets) rig.torches.push_back(BuildTorch(settings, settings.start + offset));
  return rig;
}

}  // namespace Delvon::Scenes

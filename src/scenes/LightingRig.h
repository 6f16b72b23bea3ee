#pragma once
// Day and night in a level: the level's DayTimeLighting on the sun's node (the main light it
// switches off for night; with the chance for night on by default), the sun shining by day only
// (a day light of its own, so a level whose draw switches nothing, or that has no chance for
// night, starts with the sun as the time of day it keeps: never a sunny night), the camera's sky
// and ambient light following the time of day, and a few torches around the character's start,
// each a pole with a flame whose point light shines by night only.
// Call it while a scene is being built, after the island rig (whose sun it takes).
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class DirectionalLight;
class Node;
class PointLight;
}  // namespace Engine
class DayTimeLighting;
class SkyAmbience;
class TimeSensitiveLight;

namespace Delvon::Scenes {

struct LightingRigSettings {
  Engine::DirectionalLight* sun = nullptr;  // the level's main light; none leaves nothing to switch
  Engine::Camera* camera = nullptr;         // its sky darkens by night; none leaves it as it is
  bool chanceForNight = true;
  Engine::Vector3 start;                    // the character's start, on the ground
  // Where the torches stand, from the start: 2.5 away, well inside the spots' start exclusion
  // (4 in the shipped level), so no spot lies under a torch.
  std::vector<Engine::Vector3> torchOffsets{{-2, 0, 1.5f}, {2, 0, 1.5f}, {0, 0, -2.5f}};
  Engine::Color flameColor{1.0f, 0.62f, 0.24f, 1.0f};
  float torchIntensity = 1.6f;
  float torchRange = 7.0f;
};

struct Torch {
  Engine::Node* node = nullptr;  // the pole, standing on the ground
  Engine::PointLight* light = nullptr;
  TimeSensitiveLight* switcher = nullptr;
};

// Pointers valid while the scene lives.
struct LightingRig {
  DayTimeLighting* lighting = nullptr;
  TimeSensitiveLight* sunSwitch = nullptr;  // null without a sun
  SkyAmbience* sky = nullptr;               // null without a camera
  std::vector<Torch> torches;
};

LightingRig BuildLightingRig(const LightingRigSettings& settings);

}  // namespace Delvon::Scenes

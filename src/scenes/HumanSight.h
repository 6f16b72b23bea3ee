#pragma once
// What a person sees of a level on the screen, and all the human-like pilot plays from: the
// character, the detector's rings around it (how many are lit, or all of them in the found
// colour), the hint markers over a near spot, the guide trails while they fly, the pursuer while
// it stands on the screen, the island's land in view and the HUD's figures.
//
// No spot's position is read: a spot is known only where a hint marker or a guide trail on the
// screen shows it, and the rings tell how near the closest spot is, never where it lies.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/visual/Matrix4x4.h"

namespace Engine {
class GroundCollider;
}

namespace Delvon::Scenes {

struct LevelRig;

struct Sight {
  double time = 0;  // seconds of the level's play when looked
  Engine::Vector3 player;
  bool digging = false;  // the dig's progress bar floats over the character
  int rings = 0;         // lit rings (0 to 2 of 3): nearer treasure lights more
  bool found = false;    // every ring in the found colour: a spot within reach
  std::optional<Engine::Vector3> marker;  // the hint cross on the ground, when it shows
  // Each guide trail in the air and on the screen: where its head is now (none: not seen).
  std::vector<std::optional<Engine::Vector3>> trails;
  std::optional<Engine::Vector3> pursuer;  // its body, while on the screen
  bool pursuerChasing = false;  // its lantern brightens past its patrol glow: it gives chase
  bool hintReady = false;                  // the HINT button can be pressed
  float timeLeft = 0;                      // the countdown
  int spotsLeft = 0;                       // the HUD's spot counter

  // Whether the screen shows land at that world point (a point off the screen is unknown, and
  // reads as no land).
  bool SeesLand(Engine::Vector3 world) const;
  bool OnScreen(Engine::Vector3 world) const;

  // The camera and the ground as they were when looked.
  Engine::Matrix4x4 worldToClip;
  Engine::Ref<Engine::GroundCollider> ground;
};

// Looks at the level's screen through the main camera. `time`: the level's play time.
Sight LookAtScreen(const LevelRig& level, double time);

}  // namespace Delvon::Scenes

#pragma once
// The treasure chest of a dig ("Treasure Tween"): at every dig a chest rises out of the hole in a
// few steps, opens its lid with a sparkle and a warm glare, and bursts with a spray of gold; the
// previous chest shrinks away. The chest starts buried `buriedDepth` under the spot (the chest's
// own node stays at the spot's height, so its rise ends at the ground when the depth equals the
// total rise). Call it while a scene is being built, after the digging and timer rigs.
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class ChestTween;
class TreasureTween;
namespace Delvon::Digging {
class CountDownTimer;
class Digging;
class DiggingEffects;
}  // namespace Delvon::Digging

namespace Delvon::Scenes {

struct ChestRigSettings {
  Digging::Digging* digging = nullptr;              // required: a chest for each of its digs
  Digging::CountDownTimer* countdown = nullptr;     // the level timer: time-out stops the chest
  Digging::DiggingEffects* diggingEffects = nullptr;
  Engine::Vector3 chestStartPosition;               // from the spot
  float buriedDepth = 2;
  // The chest's animation (see ChestTween.h).
  float finalHeightOffset = 2;
  int liftCount = 3;
  float liftDelay = 0.25f;
  float liftDuration = 0.35f;
  float openingDelay = 0.15f;
  float openingDuration = 0.2f;
};

// Pointers valid while the scene lives.
struct ChestRig {
  TreasureTween* treasureTween = nullptr;
};

// The chest template alone: the model under a ChestTween, with its sparkle, glare and explosion.
Engine::Template<ChestTween> MakeChestTemplate(const ChestRigSettings& settings);

ChestRig BuildChestRig(const ChestRigSettings& settings);

}  // namespace Delvon::Scenes

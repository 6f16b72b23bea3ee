#pragma once
// The animation of one treasure chest, the component on each chest copy: it rises out of the
// ground in `liftCount` steps separated by `liftDelay`, then (after `openingDelay`) opens its lid
// with a sparkle and a glare, and bursts with the treasure explosion once the lid is open.
//
// StartTween(): hides the glare, then runs a lift step. A lift step tweens `chestRoot`'s world
// height to its local height + finalHeightOffest / liftCount over `liftDuration` (no snapping;
// the chest's own node normally sits at height 0, so the two agree). When a step completes the
// lift count goes up: below `liftCount` a frame task waits `liftDelay` and runs the next step
// (none if the count has meanwhile reached `liftCount`); at `liftCount` the opening begins: the
// sparkle plays, the glare shows, and a frame task waits `openingDelay`, then turns the lid the
// shortest way to `openTopReference`'s local rotation over `openingDuration`; when that is done
// the treasure explosion plays. Each tween is remembered as the chest's current one.
//
// StopTween() kills the current tween without completing it: a lift stops where it is and no
// further step follows. RemoveChest() shrinks `chestRoot` to nothing over 0.3 s and then removes
// the whole chest; running steps are not stopped, they end with the chest.
#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Node;
class ParticleSystem;
}  // namespace Engine

class ChestTween : public Engine::Component {
 public:
  // How long a removed chest takes to shrink away.
  static constexpr float RemovalDuration = 0.3f;

  // Settings, all within the chest (null references are skipped).
  Engine::Node* chestRoot = nullptr;         // rises, and shrinks on removal
  Engine::Node* chestTop = nullptr;          // the lid
  Engine::Node* chestBottom = nullptr;       // declared, not read
  Engine::Node* openTopReference = nullptr;  // its local rotation is the lid's open rotation
  Engine::ParticleSystem* treasureExplosion = nullptr;  // plays once the lid is open
  Engine::ParticleSystem* sparkle = nullptr;            // optional: plays when opening begins
  Engine::Node* glare = nullptr;                        // optional: shown when opening begins
  float finalHeightOffest = 2;  // world units, the whole rise over all lift steps
  int liftCount = 3;
  float liftDelay = 0;          // seconds between lift steps
  float liftDuration = 0;       // seconds per lift step
  float openingDuration = 0.2f;
  float openingDelay = 0;       // seconds between the last lift and the lid turning

  void StartTween();
  void StopTween();
  void RemoveChest();

  int TimesLifted() const { return timesLifted; }
  Engine::TweenId ChestTweener() const { return chestTweener; }

 private:
  void Lift();
  void Lifted();
  Engine::FrameTask LiftAfterDelay();
  Engine::FrameTask OpenAfterDelay();

  Engine::TweenId chestTweener;
  int timesLifted = 0;
};

#pragma once
// Places a treasure chest where the character digs: each time a dig starts the previous chest
// (if any) is removed (ChestTween::RemoveChest) and a copy of `chestProto` is placed at the
// spot's position + `chestStartPosition` and starts its animation; digging stopping does
// nothing. When the time runs out the latest chest's current tween is killed where it is (a
// chest waiting between two lifts goes on afterwards). Subscribes to the timer's NoTimeLeft and
// the controller's DiggingStateChanged when it first becomes active; both go when it is removed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "game/treasures/ChestTween.h"

namespace Delvon::Digging {
class CountDownTimer;
class Digging;
class DiggingEffects;
}  // namespace Delvon::Digging

class TreasureTween : public Engine::Component {
 public:
  // Settings (null references are skipped).
  Delvon::Digging::CountDownTimer* countdown = nullptr;
  Delvon::Digging::DiggingEffects* diggingEffects = nullptr;  // declared, not read
  Delvon::Digging::Digging* digging = nullptr;
  Engine::Template<ChestTween> chestProto;  // copied for each dig
  Engine::Vector3 chestStartPosition;       // offset from the spot where a new chest goes

  // The handler of DiggingStateChanged.
  void DiggingStartedOrEnded(bool isDigging, Engine::Vector3 position);

  // The most recent chest, or null.
  ChestTween* PreviousChest() const { return previousChest.TryGet(); }

  void OnStart() override;
  void OnRemoved() override;

 private:
  Engine::Ref<ChestTween> previousChest;
  Engine::Subscription noTimeLeft;
  Engine::Subscription stateChanged;
};

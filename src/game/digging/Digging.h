#pragma once
// The digging controller: when the detector reports a spot within reach it turns the character's
// model toward the spot and runs the dig frame task, one step per frame, until the spot is fully
// dug, the energy is gone or the level has been finished (CancelDigging()).
//
// Dig task: the first step (inside OnDiggingSpotFound) logs "Start Digging" and enters the
// digging state. Every step, the first included: while the spot's Progress is below its Depth,
// a finished level ends the dig (the model keeps its rotation) and otherwise, with energy left,
// the spot is dug by CurrentDiggingPower() x frame time, firing DugAmount(amount) and then
// DiggingProgressChanged(normalised progress), and the next step follows a frame later. Once
// the spot is complete, or the energy is gone first, the dig ends: with energy left the spot is
// removed from the list (DiggingSpots::RemovePosition) and the celebration task starts ("Victory"
// after `danceDelay` seconds); the model's local rotation is reset; the digging state is left.
// A spot completed by a step that also empties the energy stays in the list.
//
// SetDiggingState(isDigging, position): logs "DiggingStateChange {0}", sets the movement's
// CanMove and CanTurn, the animator bool "Chopping" to isDigging, stores the state, then fires
// DiggingStateChanged(isDigging, position). Entering a dig switches moving and turning off;
// leaving one switches them on again, except that after CancelDigging() (time is up) the
// character stays unable to move, and while the energy is spent it can neither move nor turn.
//
// While the energy is spent no new dig reaches the controller: the detector stops looking
// (DiggingSpotDetector.h). A dig started anyway runs as above, entering and leaving the digging
// state in its first step. Only one dig runs at a time: a spot found while digging is ignored.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/digging/DiggingSpot.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine
namespace Corvane::Players {
class PlayerMovement;
}

namespace Delvon::Digging {

class DiggingSpotDetector;
class DiggingSpots;

class Digging : public Engine::Component {
 public:
  // Settings (null references are skipped).
  DiggingSpotDetector* diggingSpotDetector = nullptr;  // its DiggingSpotFound starts digs
  Corvane::Players::PlayerMovement* playerControls = nullptr;
  Engine::Animator* playerAnimator = nullptr;          // bool "Chopping", trigger "Victory"
  DiggingSpots* diggingSpots = nullptr;                // a finished spot is removed from it
  Engine::Node* playerModel = nullptr;                 // turned to face the spot
  float danceDelay = 0;                                // seconds before "Victory"

  // Fired by every state change, after the flags, the animator and the state are updated.
  Engine::Event<bool, Engine::Vector3> DiggingStateChanged;
  // Once per dig step, after DugAmount: the spot's progress 0..1.
  Engine::Event<float> DiggingProgressChanged;
  // Once per dig step: the amount dug in it.
  Engine::Event<float> DugAmount;

  // Turns the model toward the spot and starts the dig task (its first step runs now).
  void OnDiggingSpotFound(DiggingSpot* spotToDig);
  // The level is over: a dig in progress ends at its next step, and so does any later one.
  void CancelDigging() { levelFinished = true; }
  // The digging power of the persistent digging-power manager.
  static float CurrentDiggingPower();
  void SetDiggingState(bool isDigging, Engine::Vector3 currentDiggingSpot);

  bool IsDigging() const { return isDigging; }
  bool IsLevelFinished() const { return levelFinished; }

  void OnStart() override;
  void OnRemoved() override;

 private:
  Engine::FrameTask Dig(Engine::Ref<DiggingSpot> spotToDig);
  Engine::FrameTask Celebration();

  bool isDigging = false;
  bool levelFinished = false;
  Engine::Subscription spotFound;
};

}  // namespace Delvon::Digging

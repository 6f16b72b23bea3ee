#pragma once
// The treasure detector, carried with the character: every frame it finds the nearest live
// spot within the detection range, tells the player movement whether treasure is near
// (`PlayerMovement::IsCloseToTreasure`, which slows the walk) and raises `DiggingSpotFound`
// when the character is within reach and not digging. In the manual mode (`FingerLiftTrigger`)
// a dig also waits until no finger touches the screen.
//
// Per frame, while enabled: nothing when no spot is live or the level has ended; otherwise, when
// a spot lies within range, IsCloseToTreasure = normalised distance below 1, the spot becomes
// `closestDiggingSpot`, and DiggingSpotFound(spot) fires if InRangeToDig(), the trigger mode
// allows it and `digging` is not digging; with no spot in range IsCloseToTreasure = false.
//
// The level ends for the detector through LevelEnded() (the level timer at time-out), for good.
// While the energy is spent the detector also rests, exactly as after the time-out, and looks
// again once energy comes back (an energy upgrade lets the player dig on while time remains).
// Without that rest, a character standing by the spot it could not finish would start a new, at
// once ending, dig every frame, each paying the last partial value again. The digging
// controller is left untouched by this: the detector is the only source of new digs.
//
// The distances are shared by every detector (static, reset at app start to 2.2, 2.2 and 5 with
// the automatic mode); the instance fields are their editor copies, copied over on OnEdited().
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/digging/DiggingSpot.h"

namespace Engine {
class Node;
}
namespace Corvane::Players {
class PlayerMovement;
}

namespace Delvon::Digging {

class Digging;

class DiggingSpotDetector : public Engine::Component {
 public:
  // Settings.
  Digging* digging = nullptr;                             // its dig blocks new digs
  Corvane::Players::PlayerMovement* playerControls = nullptr;  // its node is the player position
  Engine::Node* attachedTransform = nullptr;              // where searches measure from; null: this node
  float triggerDistance = 2.2f;                           // editor copies of the shared values
  float manualDigDistance = 2.2f;
  float maxDistance = 5.0f;

  // Shared values.
  static inline bool FingerLiftTrigger = false;
  static inline float customTriggerDistance = 2.2f;
  static inline float customManualDigDistance = 2.2f;
  static inline float customMaxDistance = 5.0f;
  static void ResetSharedValues();

  // Raised with the spot to dig.
  Engine::Event<DiggingSpot*> DiggingSpotFound;

  static float GetMaxDistance();
  // customManualDigDistance in the manual mode, else customTriggerDistance.
  static float GetDiggingTriggerDistance();
  // The nearest live spot not farther than customMaxDistance from attachedTransform (on equal
  // distances the earlier one in the list). Returns false when none is; `closestPosition` is then
  // the list's first spot (null for an empty list) and must not be used.
  bool FindDiggingPosition(DiggingSpot*& closestPosition) const;
  // 0 with no live spot, 1 with none within range, else (d - t) / (max - t) within 0..1 for the
  // distance d from the player to that spot and t the trigger distance. When t reaches max the
  // answer is 0 inside the trigger distance and 1 outside.
  float GetNormalizedDistanceToClosestTreasure() const;
  // Whether closestDiggingSpot is set and strictly closer than the trigger distance.
  bool InRangeToDig() const;
  // No touch on the screen and the primary mouse button up.
  static bool FingerLifted();
  // Stops the detector for the rest of the level.
  void LevelEnded();
  bool IsLevelEnded() const { return levelEnded; }
  DiggingSpot* ClosestDiggingSpot() const { return closestDiggingSpot.TryGet(); }

  void OnStart() override;
  void OnUpdate() override;
  void OnEdited() override;

 private:
  Engine::Node& Attached() const;
  float NormalizedDistanceTo(const DiggingSpot& spot) const;

  Engine::Node* playerTransform = nullptr;
  Engine::Ref<DiggingSpot> closestDiggingSpot;
  bool levelEnded = false;
};

}  // namespace Delvon::Digging

#pragma once
// The treasure fountain makes a dug spot's reward visible: each spray shoots its pieces out of
// the ground along random trajectories of a cone around the fountain's up axis, lets them fall
// under `customGravity`, then sucks them into `endPositions` and reports the collection.
//
// A spray (TreasureSpray): `customAmount` above 0 replaces `amount`, the pieces for this and
// later sprays. One piece is shot every `duration` / `amount` seconds, at most one per frame,
// the first at once: taken from the pool (or copied from `protoBall` when the pool is empty),
// placed at the spray's start, activated, stopped and given an impulse of trajectory x `force`.
// `endTime` seconds after the last shot each piece flies in a straight line to `endPositions`
// over `recallTime` seconds, is deactivated and returns to the pool. Every frame each piece in
// flight gets ApplyGravity(customGravity). The pool is filled with `amount` pieces when the
// fountain is created.
//
// Sprays may overlap: each keeps its own pieces, and TreasureCollected fires once per spray,
// in the order the sprays started, after the `haptic` preset has played for it: a spray all in
// before an older one waits for it. A spray without pieces counts as in `endTime` after it
// started; one asked of a fountain that is not active counts as in at once. Disabling the
// fountain (also when its scene unloads) ends every spray at once: the pieces return to the
// pool and each spray is reported collected, without haptics, so its coins are not lost.
//
// Defaults: every number 0, haptic None; the scene sets them.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Haptics.h"
#include "game/treasures/TreasureObject.h"

namespace Engine {
class Node;
}

namespace Delvon::Treasures {

class TreasureFountain : public Engine::Component {
 public:
  // Settings.
  Engine::Node* attachedTransform = nullptr;  // pool position and cone axis (up); null: this node
  Engine::Node* endPositions = nullptr;       // suction target; null: attachedTransform
  Engine::Template<TreasureObject> protoBall;
  float angle = 0;          // full opening of the cone, degrees
  float customGravity = 0;  // downward force on each piece in flight, every frame
  float duration = 0;       // seconds over which one spray is shot
  int amount = 0;           // pieces per spray
  float force = 0;          // impulse along the trajectory
  float endTime = 0;        // seconds between the last shot and the suction
  float recallTime = 0;     // seconds each piece takes to fly in
  Engine::HapticPreset haptic = Engine::HapticPreset::None;

  // Once per spray, when all its pieces are in (see above for the order).
  Engine::Event<> TreasureCollected;

  void TreasureSpray(Engine::Vector3 startPosition, int customAmount);
  // `amount` unit directions: the up axis tilted by a random angle between 0 and angle / 2
  // about a random horizontal axis.
  std::vector<Engine::Vector3> CreateTrajectories() const;

  // Pieces shot and not yet back, and pieces ready in the pool.
  size_t ActiveCount() const { return activeballs.size(); }
  size_t PoolCount() const { return pool.size(); }
  // Sprays started and not yet reported.
  size_t SprayCount() const { return sprays.size(); }

  void OnCreated() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  struct Spray {
    uint64_t id = 0;                            // what the spray's tasks hold across frames
    std::vector<Engine::Vector3> trajectories;  // still to shoot; the last is shot first
    std::vector<Engine::Ref<TreasureObject>> pieces;
    Engine::Vector3 startPosition;
    float shootTime = 0;
    int amount = 0;
    size_t piecesIn = 0;
    bool suctionStarted = false;
    bool Collected() const { return suctionStarted && piecesIn >= pieces.size(); }
  };

  Engine::Node& Attached() const;
  Engine::Vector3 EndPosition() const;
  TreasureObject* NewPiece() const;
  void ShootBall(Spray& spray, Engine::Vector3 trajectory);
  void ReturnToPool(Engine::Ref<TreasureObject> piece);
  void ReportCollectedSprays(bool playHaptics);
  // The spray still waiting to be reported under `id`, or null.
  Spray* FindSpray(uint64_t id);
  Engine::FrameTask SprayTask(uint64_t sprayId);
  Engine::FrameTask Suction(uint64_t sprayId, Engine::Ref<TreasureObject> piece);

  std::vector<Engine::Ref<TreasureObject>> activeballs;
  std::vector<Engine::Ref<TreasureObject>> pool;
  std::deque<Spray> sprays;  // in start order
  uint64_t lastSprayId = 0;
};

}  // namespace Delvon::Treasures

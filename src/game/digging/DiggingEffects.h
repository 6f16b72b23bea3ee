#pragma once
// The look of digging: a hole in the ground where the character digs, growing with the dig's
// progress (scale p for progress p), and a ground particle effect playing while digging.
//
// When it first becomes active it subscribes to the controller's DiggingStateChanged and
// DiggingProgressChanged (dropped when it is removed) and copies both particle templates once.
// Every state change runs a frame task of its own, all sharing the latest hole and position:
//   1. the position is remembered as the latest hole position;
//   2. when a dig starts and a hole is there, that hole shrinks to nothing over 0.3 s (the
//      default ease) and is removed at the end, and the task waits until it is gone (until then
//      it is still the latest hole, so the new dig's progress scales it too);
//   3. when a dig starts, a new hole is copied at the latest hole position (whatever it holds
//      by then), turned by a random angle about the vertical, at scale 0, and the ground
//      particles move there and play; when a dig stops they stop and the hole stays as it is;
//   4. DiggingHole(state, position of `holePosition`) fires.
// The first dig of a level has no hole to wait for: its hole appears in the same frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Node;
class ParticleSystem;
}  // namespace Engine

namespace Delvon::Digging {

class Digging;

class DiggingEffects : public Engine::Component {
 public:
  // How long a hole takes to shrink away.
  static constexpr float HoleShrinkDuration = 0.3f;

  // Settings (null references are skipped).
  Digging* digging = nullptr;
  Engine::Node* holePosition = nullptr;  // its position goes with DiggingHole (the origin when unset)
  Engine::Template<> holeModel;          // copied for each hole
  Engine::Template<Engine::ParticleSystem> groundParticles;    // copied once; plays while digging
  Engine::Template<Engine::ParticleSystem> treasureParticles;   // copied once, not used afterwards

  // At the end of each state change's handling: the state and the position of `holePosition`.
  Engine::Event<bool, Engine::Vector3> DiggingHole;

  // Shrinks the latest hole away over 0.3 s, then removes it.
  void HideHole();

  // State, for the level and for tests.
  Engine::Node* LatestHole() const { return latestHole.TryGet(); }
  Engine::Vector3 LatestHolePosition() const { return latestHolePosition; }
  Engine::ParticleSystem* GroundParticlesInstance() const { return groundParticlesInstance.TryGet(); }
  Engine::ParticleSystem* TreasureParticlesInstance() const { return treasureParticlesInstance.TryGet(); }

  void OnStart() override;
  void OnRemoved() override;

 private:
  Engine::FrameTask ChangeState(bool isDigging, Engine::Vector3 position);
  void ShrinkAndRemove(Engine::Node& hole);

  Engine::Ref<Engine::Node> latestHole;
  Engine::Ref<Engine::ParticleSystem> groundParticlesInstance;
  Engine::Ref<Engine::ParticleSystem> treasureParticlesInstance;
  Engine::Vector3 latestHolePosition;
  Engine::Subscription stateChanged;
  Engine::Subscription progressChanged;
};

}  // namespace Delvon::Digging

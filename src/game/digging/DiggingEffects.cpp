/*
 * Shows a growing hole and ground particles while the character digs, driven by two events of the
 * controller. Each state change starts its own ChangeState task, while progress events scale
 * whichever hole latestHole refers to at that moment. The tasks share that reference and the
 * latest position, so one that resumes after waiting sees what later ones wrote.
 */
#include "game/digging/DiggingEffects.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "engine/visual/ParticleSystem.h"
#include "game/digging/Digging.h"

namespace Delvon::Digging {

void DiggingEffects::OnStart() {
  if (digging) {
    stateChanged = digging->DiggingStateChanged.Subscribe(
        [this](bool isDigging, Engine::Vector3 position) { StartTask(ChangeState(isDigging, position)); });
    progressChanged = digging->DiggingProgressChanged.Subscribe([this](float progress) {
      if (Engine::Node* hole = latestHole.TryGet()) hole->SetLocalScale({progress, progress, progress});
    });
  }
  if (groundParticles.IsSet()) groundParticlesInstance = groundParticles.Instantiate();
  if (treasureParticles.IsSet()) treasureParticlesInstance = treasureParticles.Instantiate();
}

void DiggingEffects::OnRemoved() {
  stateChanged.Reset();
  progressChanged.Reset();
}

void DiggingEffects::HideHole() {
  if (Engine::Node* hole = latestHole.TryGet()) ShrinkAndRemove(*hole);
}

void DiggingEffects::ShrinkAndRemove(Engine::Node& hole) {
  // The node may be removed by other means before the tween completes, so the callback looks it up
  // again instead of keeping the plain reference.
  Engine::Ref<Engine::Node> shrinking = &hole;
  Engine::Tweens::ScaleTo(hole, Engine::Vector3::Zero(), HoleShrinkDuration).OnComplete([shrinking] {
    if (Engine::Node* gone = shrinking.TryGet()) gone->Remove();
  });
}

Engine::FrameTask DiggingEffects::ChangeState(bool isDigging, Engine::Vector3 position) {
  latestHolePosition = position;
  if (isDigging) {
    if (Engine::Node* previous = latestHole.TryGet()) {
      // A separate copy, because another task may point latestHole at a newer hole while this one
      // waits for the old one to go.
      const Engine::Ref<Engine::Node> shrinking = previous;
      ShrinkAndRemove(*previous);
      co_await Engine::WaitUntil{[shrinking] { return shrinking.IsEmpty(); }};
    }
    const auto turn = Engine::Quaternion::Euler(0, Engine::Random::Range(0.0f, 360.0f), 0);
    if (holeModel.IsSet()) {
      Engine::Node* hole = holeModel.Instantiate(latestHolePosition, turn);
      // Nothing shows until the first progress event sets the scale; a progress of 0.25 then gives
      // a hole a quarter of its full size.
      hole->SetLocalScale(Engine::Vector3::Zero());
      latestHole = hole;
    }
    if (Engine::ParticleSystem* particles = groundParticlesInstance.TryGet()) {
      particles->GetNode().SetPosition(latestHolePosition);
      particles->Play();
    }
  } else if (Engine::ParticleSystem* particles = groundParticlesInstance.TryGet()) {
    particles->Stop();
  }
  // For a dig that had to wait for an old hole, this fires after the shrinking and not in the
  // frame of the state change.
  DiggingHole.Invoke(isDigging, holePosition ? holePosition->Position() : Engine::Vector3::Zero());
}

}  // namespace Delvon::Digging

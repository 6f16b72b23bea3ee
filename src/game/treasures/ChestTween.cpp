/*
 * Runs the chest animation as a chain: `Lift` starts a tween, its completion calls `Lifted`, and
 * that starts a task which either lifts again or opens the lid. Killing the running tween ends the
 * chain there.
 */
#include "game/treasures/ChestTween.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/visual/ParticleSystem.h"

void ChestTween::StartTween() {
  if (glare) glare->SetActive(false);
  Lift();
}

void ChestTween::StopTween() { chestTweener.Kill(); }

void ChestTween::RemoveChest() {
  // Held as a `Ref`, so a node already gone when the shrinking completes is skipped.
  const Engine::Ref<Engine::Node> chest = &GetNode();
  auto remove = [chest] {
    if (Engine::Node* node = chest.TryGet()) node->Remove();
  };
  if (!chestRoot) {
    remove();
    return;
  }
  chestTweener = Engine::Tweens::ScaleTo(*chestRoot, Engine::Vector3::Zero(), RemovalDuration).OnComplete(remove);
}

void ChestTween::Lift() {
  // A count of 0 or less would break the division below; returning here also means that no opening
  // follows.
  if (!chestRoot || liftCount <= 0) return;
  // Measured from the local height, reached as a world height (the chest sits at height 0).
  const float target = chestRoot->LocalPosition().y + finalHeightOffest / static_cast<float>(liftCount);
  // With the default offset 2 and 3 steps, each step aims about 0.67 above the height the chest
  // has now.
  chestTweener = Engine::Tweens::MoveWorldY(*chestRoot, target, liftDuration)
                     .SetSnapping(false)
                     .SetLink(*this)
                     .OnComplete([this] { Lifted(); });
}

void ChestTween::Lifted() {
  ++timesLifted;
  if (timesLifted < liftCount) {
    StartTask(LiftAfterDelay());
    return;
  }
  if (sparkle) sparkle->Play();
  if (glare) glare->SetActive(true);
  StartTask(OpenAfterDelay());
}

Engine::FrameTask ChestTween::LiftAfterDelay() {
  co_await Engine::WaitSeconds{liftDelay};
  if (timesLifted >= liftCount) co_return;
  Lift();
}

Engine::FrameTask ChestTween::OpenAfterDelay() {
  co_await Engine::WaitSeconds{openingDelay};
  auto explode = [this] {
    if (treasureExplosion) treasureExplosion->Play();
  };
  if (!chestTop || !openTopReference) {
    explode();  // no lid to turn: it counts as open
    co_return;
  }
  // Linked to this component because the completion callback uses `this`.
  chestTweener = Engine::Tweens::RotateLocalEulerTo(*chestTop, openTopReference->LocalEulerAngles(), openingDuration)
                     .SetLink(*this)
                     .OnComplete(explode);
}

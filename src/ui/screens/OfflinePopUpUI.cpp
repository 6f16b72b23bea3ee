/*
 * Takes the pop-up through three stages: locked while it grows, waiting with game time held, then
 * claimed and shrinking. One tween handle, `pop`, serves both animations, so a press can cancel
 * whichever is running. The hold is taken when the pop-in completes and let go by a press or by
 * removal.
 */
#include "ui/screens/OfflinePopUpUI.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/math/Format.h"
#include "engine/math/Vector3.h"
#include "game/state/OfflineReward.h"
#include "game/state/SaveMoments.h"
#include "services/GameTimeHold.h"

using Delvon::Services::GameTimeHold;

void OfflinePopUpUI::OnCreated() {
  if (attachedButton) attachedButton->interactable = false;
}

void OfflinePopUpUI::OnStart() {
  if (attachedCanvas) {
    if (OfflineReward::TimeSincePreviousClaim() > cooldown) {
      attachedCanvas->SetEnabled(true);
      if (amountField)
        amountField->text = Engine::ToText(OfflineReward::AccumulatedRewards(OfflineReward::TimeSincePreviousClaim()));
      Engine::Node& node = attachedCanvas->GetNode();
      // The tween is given only its target, so the starting scale has to be set first.
      node.SetLocalScale(Engine::Vector3::Zero());
      pop = Engine::Tweens::ScaleTo(node, Engine::Vector3::One(), tweenDuration).SetLink(*this).OnComplete([this] {
        if (attachedButton) attachedButton->interactable = true;
        GameTimeHold::Hold(HoldName);
      });
    } else {
      attachedCanvas->SetEnabled(false);
    }
  }
  if (attachedButton) click = attachedButton->onClick.Subscribe([this] { Claim(); });
}

void OfflinePopUpUI::OnRemoved() {
  click.Reset();
  GameTimeHold::Release(HoldName);
}

void OfflinePopUpUI::Claim() {
  // Claiming and saving come before the canvas check, so a press claims even with no pop-up to
  // animate.
  OfflineReward::Claim();
  Delvon::GameData::SaveProgress();  // the coins and the restarted claim time, on disk at once
  // The pop-out runs on game time.
  GameTimeHold::Release(HoldName);
  if (!attachedCanvas) return;
  Engine::Node& node = attachedCanvas->GetNode();
  // A second press starts the pop-out over: the first one's end must not close it early.
  pop.Kill();
  // A stopped pop-out may leave the node part-way, say at 0.4; from 1 the new one shrinks over the
  // full range.
  node.SetLocalScale(Engine::Vector3::One());
  pop = Engine::Tweens::ScaleTo(node, Engine::Vector3::Zero(), tweenDuration).SetLink(*this).OnComplete([this] {
    if (attachedCanvas) attachedCanvas->SetEnabled(false);
  });
}

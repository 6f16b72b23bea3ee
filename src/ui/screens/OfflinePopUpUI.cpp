/*
 * Decides once, at start, whether the offline reward is offered, then runs the pop-up from pop-in
 * through claim to pop-out. `pop` holds the animation started last, and the button is made
 * pressable when the pop-in completes. If the cooldown has not passed, the canvas is switched off
 * and the button stays unpressable.
 */
#include "ui/screens/OfflinePopUpUI.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/math/Format.h"
#include "engine/math/Vector3.h"
#include "game/state/OfflineReward.h"

void OfflinePopUpUI::OnCreated() {
  if (attachedButton) attachedButton->interactable = false;
}

void OfflinePopUpUI::OnStart() {
  if (attachedCanvas) {
    // Strictly longer: with a cooldown of 60, a value of exactly 60 keeps the pop-up closed.
    if (OfflineReward::TimeSincePreviousClaim() > cooldown) {
      attachedCanvas->SetEnabled(true);
      if (amountField)
        amountField->text = Engine::ToText(OfflineReward::AccumulatedRewards(OfflineReward::TimeSincePreviousClaim()));
      Engine::Node& node = attachedCanvas->GetNode();
      node.SetLocalScale(Engine::Vector3::Zero());
      pop = Engine::Tweens::ScaleTo(node, Engine::Vector3::One(), tweenDuration).SetLink(*this).OnComplete([this] {
        if (attachedButton) attachedButton->interactable = true;
      });
    } else {
      attachedCanvas->SetEnabled(false);
    }
  }
  if (attachedButton) click = attachedButton->onClick.Subscribe([this] { Claim(); });
}

void OfflinePopUpUI::OnRemoved() { click.Reset(); }

void OfflinePopUpUI::Claim() {
  // Claimed before the pop-out starts, so the reward does not depend on that animation finishing.
  OfflineReward::Claim();
  if (!attachedCanvas) return;
  Engine::Node& node = attachedCanvas->GetNode();
  // A second press starts the pop-out over: the first one's end must not close it early.
  pop.Kill();
  // A pop-out cut short leaves the node partly shrunk, so the new one starts from full size.
  node.SetLocalScale(Engine::Vector3::One());
  pop = Engine::Tweens::ScaleTo(node, Engine::Vector3::Zero(), tweenDuration).SetLink(*this).OnComplete([this] {
    if (attachedCanvas) attachedCanvas->SetEnabled(false);
  });
}

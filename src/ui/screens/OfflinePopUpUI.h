#pragma once
// Greets a returning player: when more than `cooldown` hours have passed since the offline
// reward was last claimed, a pop-up shows the coins earned while away and its button claims
// them. It decides once, when it starts; closed, it does not open again within the scene.
//
// The claim button is locked from creation until the pop-in has finished. At its start, with
// more than `cooldown` hours (strictly) since the last claim, the canvas is switched on, the
// reward for those hours is written into `amountField` as plain decimal digits and the canvas
// node's scale grows from 0 to 1 over `tweenDuration`; otherwise the canvas is switched off.
// A press claims (OfflineReward::Claim), saves the progress, and shrinks the canvas node from 1
// to 0 over `tweenDuration`, then switches the canvas off. A press during that pop-out claims again (with
// the claim time just restarted it adds what accrued since, usually nothing) and starts the
// pop-out over.
//
// While it waits for the press the level stands still: from the end of the pop-in (when the
// button unlocks) until the press starts the pop-out, it holds game time (GameTimeHold, under
// "offline-pop-up"), so the timer, the energy and the pursuer do not run on behind it. The pops
// themselves run on game time, the hold let go around them. Removed while it holds, it lets go.
//
// The pop is a scale of the canvas's own node, so the pop-up canvas sits under a parent
// rectangle (a canvas of its own inside the screen canvas): a root canvas is sized to the
// screen, its scale is the screen's scale factor.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class Canvas;
class TextLabel;
}  // namespace Engine

class OfflinePopUpUI : public Engine::Component {
 public:
  static constexpr const char* HoldName = "offline-pop-up";

  // Settings (null references are skipped).
  Engine::Canvas* attachedCanvas = nullptr;  // the pop-up; its node's scale is animated
  Engine::Button* attachedButton = nullptr;  // claims the reward
  Engine::TextLabel* amountField = nullptr;  // the coins to claim
  float cooldown = 0;                        // hours since the last claim before it shows
  float tweenDuration = 0;                   // seconds of the pop-in and of the pop-out

  void OnCreated() override;
  void OnStart() override;
  void OnRemoved() override;

 private:
  void Claim();

  Engine::Subscription click;
  Engine::TweenId pop;
};

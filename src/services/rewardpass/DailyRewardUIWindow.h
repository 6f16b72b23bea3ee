#pragma once
// The reward-pass window: one element per day of the pass, copied from a template under the
// window's own node when the window is created (each `elementSpacing` on from the one before),
// and a claim button that claims the current day
// through the pass. The window keeps its progress only as long as it lives (a new window starts
// from an empty record); it neither saves nor loads it, and it leaves its elements as the
// template made them.
//
// A close button switches the window's canvas off, so the window never stands in the way of
// the screen beneath it; the canvas is switched on when the window is created.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "services/rewardpass/DailyRewardPass.h"

namespace Engine {
class Button;
class Canvas;
}  // namespace Engine

namespace DailyRewards::UI {

class DailyRewardUIElement;

class DailyRewardUIWindow : public Engine::Component {
 public:
  // Settings (null references are skipped).
  const DailyRewardPass* dailyRewardPass = nullptr;                 // the pass shown
  Engine::Template<DailyRewardUIElement> rewardElementProto;        // copied once per day
  Engine::Button* claimButton = nullptr;                            // claims through the pass
  Engine::Button* closeButton = nullptr;                            // switches the window off
  Engine::Canvas* attachedCanvas = nullptr;                         // the window
  // Offset of each copy's rectangle from the one before, in canvas units, so the days stand in
  // a row; (0, 0) leaves every copy where the template puts it.
  Engine::Vector2 elementSpacing{};

  // The copies made, in the order of the days.
  std::vector<DailyRewardUIElement*> dailyRewardUIElements;
  // The window's own progress through the pass; empty when the window is made.
  DailyRewardProgress progress;

  void OnCreated() override;
  void OnStart() override;
  void OnRemoved() override;

  // The claim button's handler.
  void OnClaimButtomPressed();
  // The close button's handler.
  void OnCloseButtonPressed();

 private:
  Engine::Subscription claimClick;
  Engine::Subscription closeClick;
};

}  // namespace DailyRewards::UI

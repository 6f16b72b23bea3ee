#pragma once
// The level's hint button: a press sends guide trails from the character to every remaining
// spot (TreasureGuideManager::StartGuiding) and locks the button for `cooldown` seconds of game
// time, counting the seconds left down on its label.
//
// While locked, the label shows the time left in whole seconds (halves away from zero) and "s"
// ("30s" in the press frame of a 30 s cooldown, "0s" with 0.4 s left), written only when it
// changes. Once the game time reaches the press time + `cooldown`, `buttonText` is written back
// and the button unlocks; a cooldown of 0 or less does that in the press frame. The lock follows
// game time, so it does not run down while the game is paused. If the component is disabled
// during a cooldown, the countdown goes on from the same press time when it is enabled again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"

namespace Engine {
class Button;
class TextLabel;
}  // namespace Engine

class TreasureGuideManager;

class TreasureGuiderUI : public Engine::Component {
 public:
  // Settings (null references are skipped).
  Engine::Button* attachedButton = nullptr;     // the hint button
  Engine::TextLabel* attachedText = nullptr;    // the button's label
  TreasureGuideManager* treasureGuider = nullptr;
  float cooldown = 0;                           // seconds of game time the button stays locked
  std::string buttonText;                       // the label written back when the lock ends

  bool IsCoolingDown() const { return coolingDown; }

  void OnStart() override;
  void OnEnabled() override;
  void OnRemoved() override;

 private:
  void Press();
  Engine::FrameTask CountDown();

  Engine::Subscription click;
  Engine::TaskId countDown = 0;
  double pressTime = 0;  // game time of the press that started the running cooldown
  bool coolingDown = false;
};

#pragma once
// The level summary: a canvas that opens when the level is over, pops its window in, counts the
// coin total up from what the wallet held before, and carries the upgrade buttons. It is closed
// at its start and open while its canvas is enabled.
//
// What opens and closes it (subscribed at its start, dropped when it is removed):
// - the last spot dug (the spot count reaches 0): the opening sequence at once;
// - out of energy: the opening sequence `delay` seconds of game time later (every
//   announcement waits on its own);
// - the timer's NoTimeLeft: the canvas is switched on and nothing else happens (no pop-in, no
//   coin count, no refresh), so the window keeps its scene scale and the label its text;
// - a wallet change: with spots left the screen closes (an upgrade bought after running out of
//   energy lets the player dig on), with none left the opening sequence runs. This holds after
//   the time is up too, when nothing opens the screen again by itself: the scene keeps its
//   continue control, and a way back to the upgrades, outside this canvas (LevelEndControls).
//
// Opening sequence, when the canvas is off: the canvas is switched on, the window's scale grows
// from 0 to 1 over 0.5 s, the coin label counts from the wallet count of the previous opening
// (or of the start) to the current one over 1 s, that count is kept for the next opening, and
// the digging-power element refreshes. A new opening replaces the tweens of an earlier one.
//
// The continue and ad buttons, the fountain, the end-message label and the fail messages are
// carried for the scene; nothing here reads them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class Canvas;
class Node;
class TextLabel;
}  // namespace Engine
namespace Delvon::Digging {
class CountDownTimer;
class DiggingPowerLevelUpUI;
class DiggingSpots;
}  // namespace Delvon::Digging
namespace Delvon::Treasures {
class TreasureFountain;
}

class EndScreen : public Engine::Component {
 public:
  static constexpr const char* SuccesMessage = "You collected:";
  static constexpr float PopInDuration = 0.5f;      // seconds of the window's pop-in
  static constexpr float CoinCountDuration = 1.0f;  // seconds of the coin count-up

  // Settings (null references are skipped).
  Delvon::Digging::CountDownTimer* countDownTimer = nullptr;
  Delvon::Digging::DiggingSpots* diggingSpots = nullptr;
  Engine::Canvas* attachedCanvas = nullptr;  // the screen; enabled means open
  Engine::Node* window = nullptr;            // pops in when the screen opens
  Engine::TextLabel* coinCounter = nullptr;  // the coin total, plain decimal digits
  Delvon::Digging::DiggingPowerLevelUpUI* diggingPowerLevelUpUI = nullptr;
  float delay = 0;  // seconds between running out of energy and opening

  // Kept for the scene; read by nothing.
  Engine::Button* continueButton = nullptr;
  Engine::Button* adButton = nullptr;
  Delvon::Treasures::TreasureFountain* treasureFountain = nullptr;
  Engine::TextLabel* endMessage = nullptr;
  std::vector<std::string> failMessages;

  bool IsOpen() const;
  // The spot count last announced (0 until the first announcement).
  int DiggingSpotCount() const { return diggingSpotCount; }
  // The wallet count the next coin count-up starts from.
  int CoinCount() const { return coinCount; }

  void OnStart() override;
  void OnRemoved() override;

 private:
  void GameEnded();
  void OnDiggingSpotCountChanged(int count);
  void OnCoinCountChanged();
  void OnNoTimeLeft();
  Engine::FrameTask OpenAfterDelay();

  int diggingSpotCount = 0;
  int coinCount = 0;
  Engine::TweenId popIn;
  Engine::TweenId coinCountUp;
  Engine::Subscription outOfEnergy;
  Engine::Subscription spotCountChanged;
  Engine::Subscription coinCountChanged;
  Engine::Subscription noTimeLeft;
};

#pragma once
// The level summary: a canvas that opens when the level is over, pops its window in, says why
// the level ended, counts the wallet up from what it held before, shows what this level's
// treasure paid, and carries the upgrade buttons. It is closed at its start and open while its
// canvas is enabled.
//
// What opens and closes it (subscribed at its start, dropped when it is removed):
// - the last spot dug (the spot count reaches 0): the opening sequence at once;
// - out of energy (the pursuer's catch too): the opening sequence `delay` seconds of game time
//   later (every announcement waits on its own);
// - the timer's NoTimeLeft: the opening sequence at once;
// - a purchase (the wallet falls) closes it while the level can go on with spots left, so an
//   energy upgrade bought after running out of energy lets the player dig on. Once the level
//   cannot go on (time up, caught, or no spot left) it stays open until the player continues,
//   and the shop stays open through any number of purchases;
// - coins arriving (the wallet rises) never close it: while it is open the figures follow them
//   (the last spray of an island lands well after the screen opened), and once the level cannot
//   go on they open it if it is closed.
// The level-end controls' Upgrades button reopens it with Reopen().
//
// Opening sequence, when the canvas is off: the canvas is switched on, the window's scale grows
// from 0 to 1 over 0.5 s, the wallet label counts from the wallet count of the previous opening
// (or of the start) to the current one over 1 s and the level's treasure label from what it
// showed to what the treasure has paid, that count is kept for the next opening, the
// digging-power element refreshes, and the progress is saved. The title names the ending; an
// island cleared plays `celebration`'s pop-in and the window's shine; while the level cannot go
// on with spots left, `carryOverNote` says that upgrades carry into the next level. A new
// opening or a new count replaces the tweens of an earlier one.
//
// The digging-power element is refreshed whenever the screen opens, after every upgrade bought on
// it (`StatUpgradeButton::refreshAll`) and whenever the wallet changes while it is open, so it
// always shows the price it charges.
//
// The continue and ad buttons, the fountain and the fail messages are carried for the scene;
// nothing here reads them.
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
class ShineEffect;
class TextLabel;
}  // namespace Engine
namespace Delvon::Digging {
class CountDownTimer;
class DiggingPowerLevelUpUI;
class DiggingSpots;
}  // namespace Delvon::Digging
namespace Delvon::Treasures {
class TreasureFountain;
class TreasureGenerator;
}  // namespace Delvon::Treasures
class PlayerEnergyDrainer;

class EndScreen : public Engine::Component {
 public:
  static constexpr const char* SuccesMessage = "You collected:";
  static constexpr float PopInDuration = 0.5f;      // seconds of the window's pop-in
  static constexpr float CoinCountDuration = 1.0f;  // seconds of a count-up

  // Why the level is over; where two hold, the first in this order names it (an island cleared
  // as the time runs out was cleared).
  enum class Ending { None, AllDug, Caught, TimeUp, OutOfEnergy };
  // The title the screen shows for an ending ("Island cleared!", ...; empty for None).
  static const char* Title(Ending ending);
  // A short name of the ending: "all_dug", "caught", "time_up", "out_of_energy" ("" for None).
  static const char* Key(Ending ending);

  // Settings (null references are skipped).
  Delvon::Digging::CountDownTimer* countDownTimer = nullptr;
  Delvon::Digging::DiggingSpots* diggingSpots = nullptr;
  Engine::Canvas* attachedCanvas = nullptr;  // the screen; enabled means open
  Engine::Node* window = nullptr;            // pops in when the screen opens
  Engine::TextLabel* coinCounter = nullptr;  // the wallet, plain decimal digits
  Delvon::Digging::DiggingPowerLevelUpUI* diggingPowerLevelUpUI = nullptr;
  float delay = 0;  // seconds between running out of energy and opening
  Engine::TextLabel* endMessage = nullptr;    // the title: why the level ended
  Engine::TextLabel* levelTreasureCounter = nullptr;  // what this level's treasure paid
  Delvon::Treasures::TreasureGenerator* treasureGenerator = nullptr;  // its payouts are counted
  PlayerEnergyDrainer* energyDrainer = nullptr;  // its catch ends the level for good
  Engine::Node* carryOverNote = nullptr;      // shown while the level cannot go on with spots left
  Engine::Node* celebration = nullptr;        // shown and popped in when the island is cleared
  Engine::ShineEffect* celebrationShine = nullptr;  // swept when the island is cleared

  // Kept for the scene; read by nothing.
  Engine::Button* continueButton = nullptr;
  Engine::Button* adButton = nullptr;
  Delvon::Treasures::TreasureFountain* treasureFountain = nullptr;
  std::vector<std::string> failMessages;

  bool IsOpen() const;
  // False once the time is up, the character has been caught or no spot is left.
  bool CanLevelGoOn() const;
  // Why the level is over (None while it runs).
  Ending GetEnding() const;
  // Coins this level's treasure has paid so far (not offline, daily or console coins).
  int LevelTreasure() const { return levelTreasure; }
  // Whether a count-up of the wallet or of the level's treasure is still running.
  bool IsCounting() const;
  // The spot count last announced (0 until the first announcement).
  int DiggingSpotCount() const { return diggingSpotCount; }
  // The wallet count the next coin count-up starts from.
  int CoinCount() const { return coinCount; }

  // Opens the screen again after a purchase closed it (the opening sequence).
  void Reopen() { GameEnded(); }

  void OnStart() override;
  void OnRemoved() override;

 private:
  void GameEnded();
  void OnDiggingSpotCountChanged(int count);
  void OnCoinCountChanged(int count);
  void OnLevelOver();
  void ShowEnding();
  void CountUp();
  void RefreshPowerElement();
  Engine::FrameTask OpenAfterDelay();

  int diggingSpotCount = 0;
  int coinCount = 0;
  int walletSeen = 0;  // the wallet at the last change, to tell a purchase from coins arriving
  int shownCoins = 0;
  int levelTreasure = 0;
  int shownTreasure = 0;
  bool timeUp = false;
  Ending shownEnding = Ending::None;
  Engine::TweenId popIn;
  Engine::TweenId coinCountUp;
  Engine::TweenId treasureCountUp;
  Engine::TweenId celebrationPopIn;
  Engine::Subscription outOfEnergy;
  Engine::Subscription spotCountChanged;
  Engine::Subscription coinCountChanged;
  Engine::Subscription noTimeLeft;
  Engine::Subscription coinsCollected;
  Engine::Subscription caught;
  Engine::Subscription upgraded;
};

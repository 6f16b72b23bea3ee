#pragma once
// Plays the real Level with the autopilot's finger on the joystick: walks to the nearest live
// spot, lets go while digging, and reports each finished level once its last treasure is in.
// Headless play, benchmarks, tests and screenshots all run the game through this.
//
// With `throughEndScreen` it also plays the screens as a player does, tapping their buttons
// through the event system: it claims the welcome-back offline reward before walking, and after
// the level's end buys upgrades on the end screen (the cheapest affordable first; power, energy,
// offline on a tie; reopening the end screen when a purchase closed it) until none is
// affordable, then taps continue, which loads the next island. Before the first purchase it
// reads what the end screen shows once its count-ups have settled.
//
// Whatever the mode, the screens that stop game time are answered first, as a player must:
// the privacy gate is accepted through its button, and the rate pop-up is rated with
// `rateStars` stars (a star, then Rate) or closed with "Not now" when `rateStars` is 0.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "scenes/Autopilot.h"
#include "scenes/PlayStyle.h"
#include "scenes/TapFinger.h"

namespace Engine {
class Button;
class Canvas;
class HeadlessHost;
}
namespace Corvane::Players {
class PlayerMovement;
}
namespace Delvon::Digging {
class CountDownTimer;
class Digging;
}
namespace Delvon::Treasures {
class TreasureFountain;
class TreasureGenerator;
}
class EndScreen;
class JoystickMovement;
class Pursuer;
class StatUpgradeButton;

namespace Delvon::Scenes {

struct LevelResult {
  int level = 0;
  std::string end;  // "all_dug", "time_up" or "out_of_energy"
  int spotsDug = 0;
  int spotsTotal = 0;
  int coins = 0;
  int lifetimeCoins = 0;
  int offlineClaimed = 0;  // coins the welcome-back window paid at the level's start
  int dailyClaimed = 0;    // coins the menu's daily-reward calendar paid before the level
  int islandLevel = 0;
  float power = 0;
  float energyMax = 0;
  float timeRemaining = 0;
  int frames = 0;
  bool night = false;   // played by night
  bool caught = false;  // the night's pursuer struck the character (the level then ends as
                        // "out_of_energy")
  // With the end screen played, `coins` and `lifetimeCoins` are the wallet as the level was
  // left (after its purchases); the rest is the level as played.
  // Upgrade levels of power, energy and offline reward (from 0) when the level was left.
  int upgradePower = 0;
  int upgradeEnergy = 0;
  int upgradeOffline = 0;
  // What the end screen showed once its figures had settled, before any purchase: why the
  // level ended ("time_up", "all_dug", "out_of_energy" or "caught"), what the level's treasure
  // paid and the wallet. Empty reason when the end screen was not played.
  std::string endScreenReason;
  int endScreenCollected = 0;
  int endScreenWallet = 0;

  // Measured for the balance report, not in ToJson's line: seconds of play until the level
  // ended (time held by a screen does not count), the seed of the island as built, whether the
  // catch came while the character was digging, and the seconds from the start of the chase
  // that ended in the catch to the catch (none when not caught).
  float timeUsed = 0;
  uint32_t islandSeed = 0;
  bool caughtDigging = false;
  std::optional<float> catchWarning;

  // One JSON object on one line, members in the order above; the upgrades as one object
  // "upgrades":{"power":..,"energy":..,"offline":..}, then (once the end screen was played)
  // "end_screen":{"reason":..,"collected":..,"wallet":..} at the end.
  std::string ToJson() const;
};

class AutoplaySession {
 public:
  bool throughEndScreen = false;
  int rateStars = 5;  // 1 to 5; 0 closes the rate pop-up without rating
  // Another way of playing: it steers the levels and chooses the upgrades in place of the
  // session's own (null: the nearest spot, the cheapest upgrade). Not owned.
  PlayStyle* style = nullptr;

  // Steers the level currently loaded; call Attach again after each scene load.
  // `claimedBeforeLevel`: coins the daily-reward calendar paid before it (for the result).
  void Attach(int claimedBeforeLevel = 0);
  // Call before each frame: queues the finger's touches for the coming frame.
  void BeforeFrame();
  // Call after each frame; true once the level has ended and its treasure has been paid (with
  // `throughEndScreen`: once continue has loaded the next level; attach again then).
  bool AfterFrame();
  // The finished level's figures (valid once AfterFrame returned true).
  LevelResult Result() const;
  // Whether the level was left through its continue button (false when the screens never
  // offered it: AfterFrame gives up on them after a minute).
  bool LeftThroughContinue() const { return phase == Phase::Left; }

  // Plays the attached level on `host` to its end (at most `maxFrames`); nothing when it did
  // not end in time.
  std::optional<LevelResult> PlayLevel(Engine::HeadlessHost& host, int maxFrames);

 private:
  void End(const char* reason);
  enum class Phase { Welcome, Playing, Shopping, Left };
  void Welcome();
  void Shop();
  void Tap(const Engine::Button* button);
  // Answers the consent gate or the rate pop-up; true while one of them is up.
  bool Gates();

  bool TreasureSettled() const;
  // Steers the character by `style`, or taps the hint button for it.
  void SteerByStyle(const Corvane::Players::PlayerMovement& player);
  void WatchChase();
  const StatUpgradeButton* StyleUpgrade() const;

  Autopilot pilot;
  // The level's pieces, from the level rig when it is attached.
  Engine::Ref<Corvane::Players::PlayerMovement> movement;
  Engine::Ref<Digging::Digging> digging;
  Engine::Ref<Digging::CountDownTimer> timer;
  Engine::Ref<Treasures::TreasureGenerator> generator;
  Engine::Ref<Treasures::TreasureFountain> fountain;
  Engine::Ref<JoystickMovement> joystick;
  Engine::Ref<Pursuer> pursuer;
  Engine::Ref<Engine::Canvas> offlineCanvas, endCanvas;
  Engine::Ref<EndScreen> endScreen;
  Engine::Ref<Engine::Button> offlineClaim, continueButton, upgradesButton;
  std::array<Engine::Ref<StatUpgradeButton>, 3> upgrades;  // power, energy, offline
  Engine::Ref<Engine::Canvas> consentCanvas, rateCanvas;
  Engine::Ref<Engine::Button> consentAccept, rateButton, rateClose;
  std::array<Engine::Ref<Engine::Button>, 5> stars;
  Phase phase = Phase::Playing;
  int phaseFrames = 0;
  TapFinger finger{12};
  bool starTapped = false;
  int dailyClaimed = 0;
  const Engine::Button* steadyTarget = nullptr;  // compared, never followed
  Engine::Vector2 steadyCentre;
  bool claimTapped = false;
  bool endScreenRead = false;  // its settled figures are in `left`
  bool welcomed = false;  // the welcome-back window has been dealt with
  int coinsBeforeClaim = 0;
  int offlineClaimed = 0;
  LevelResult left;
  int levelNumber = 0;
  int spotsTotal = 0;
  int frames = 0;
  int framesSinceEnd = 0;
  std::string endReason;
  Engine::Ref<Engine::Button> hintButton;
  uint32_t islandSeed = 0;
  double levelSeconds = 0;  // play time of the level (game time)
  float timeUsed = -1;      // play time when it ended; -1 while it goes on
  bool chasing = false;
  double chaseStart = 0;
  bool diggingLastFrame = false;
  bool caughtSeen = false;
  bool caughtDigging = false;
  std::optional<float> catchWarning;
  Engine::Subscription timeUp, outOfEnergy, spotCount;
};

}  // namespace Delvon::Scenes

#pragma once
// The level's head-up display and its screens, on canvases over the joystick's:
// - "HudCanvas": the coin counter with its coin model, the energy bar with its percentage and
//   warning, the countdown, the island caption, the dug-spot counter and the guide button;
// - "OfflinePopUp" (a layer of the HUD canvas, drawn over every other screen of the HUD and
//   over the test overlays): the welcome-back window that pays the offline reward;
// - "EndScreen" (a layer of the HUD canvas): the level summary: why it ended (stars when the
//   island is cleared), what its treasure paid, the wallet, the upgrade buttons for power,
//   energy and offline reward, the older power element, and a note that upgrades bought once
//   the level cannot go on are for the next one;
// - "LevelEndCanvas": continue (loads the next island) and upgrades (reopens the end screen),
//   above the end screen, shown once the level is over;
// - "DiggingProgressCanvas": the bar that floats over the character while it digs, in the world.
// All canvases scale from 1280 x 720 matching width and height alike, so the HUD keeps its
// proportions from 640 x 360 to 2560 x 1440, in portrait too. Call it while a scene is being
// built, after the digging, timer and hint rigs.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {
class Button;
class Canvas;
class Node;
}  // namespace Engine
namespace Delvon::Digging {
class CountDownTimer;
class Digging;
class DiggingSpotDetector;
class DiggingSpots;
}  // namespace Delvon::Digging
namespace Delvon::Treasures {
class CoinCounterUI;
class TreasureFountain;
class TreasureGenerator;
}  // namespace Delvon::Treasures
class EndScreen;
class FirstPlayHintUI;
class HudNoticeUI;
class LevelEndControls;
class PlayerEnergyDrainer;
class OfflinePopUpUI;
class StatUpgradeButton;
class TreasureGuideManager;
class TreasureGuiderUI;

namespace Delvon::Scenes {

struct HudRigSettings {
  Digging::Digging* digging = nullptr;
  Digging::DiggingSpots* spots = nullptr;
  Digging::CountDownTimer* timer = nullptr;
  TreasureGuideManager* guides = nullptr;
  Treasures::TreasureFountain* fountain = nullptr;
  Treasures::TreasureGenerator* generator = nullptr;  // the end screen counts what it pays
  PlayerEnergyDrainer* drainer = nullptr;             // its catch ends the level
  Engine::Node* character = nullptr;
  Engine::Node* camera = nullptr;
  const char* nextScene = "Level";
  // The welcome-back window shows after more than this many hours away.
  float offlineCooldownHours = 4.0f;
  float guideCooldownSeconds = 20.0f;
  // Seconds between running out of energy and the end screen.
  float endScreenDelay = 1.5f;
};

struct HudRig {
  Engine::Canvas* hud = nullptr;
  Treasures::CoinCounterUI* coins = nullptr;
  TreasureGuiderUI* guide = nullptr;
  Engine::Canvas* offlineCanvas = nullptr;
  OfflinePopUpUI* offlinePopUp = nullptr;
  Engine::Button* offlineClaim = nullptr;
  Engine::Canvas* endCanvas = nullptr;
  EndScreen* endScreen = nullptr;
  std::array<StatUpgradeButton*, 3> upgrades{};  // power, energy, offline
  LevelEndControls* endControls = nullptr;
  Engine::Button* continueButton = nullptr;
  Engine::Button* upgradesButton = nullptr;
};

HudRig BuildHudRig(const HudRigSettings& settings);

// The HUD's notes to the player, outlined texts under the island caption that take no touch and
// stay clear of the character and the joystick: the first-play hint, and a notice shown for a
// few seconds when `notice` is not empty (the level asset read again, or refused), before which
// the hint waits. Call it after BuildHudRig and the services rig, whose screens hide the hint.
struct HudNotesSettings {
  Engine::Canvas* hud = nullptr;  // BuildHudRig's HUD canvas
  Digging::DiggingSpotDetector* detector = nullptr;
  Digging::Digging* digging = nullptr;
  Digging::CountDownTimer* timer = nullptr;
  std::vector<Engine::Canvas*> screens;  // the screens over the level: the hint hides under them
  std::string notice;
  Engine::Color noticeColor = Engine::Color::White();
};

struct HudNotesRig {
  FirstPlayHintUI* hint = nullptr;
  HudNoticeUI* notice = nullptr;
};

HudNotesRig BuildHudNotes(const HudNotesSettings& settings);

}  // namespace Delvon::Scenes

#pragma once
// The controls that stay once a level is over, outside the end screen: "continue" shows from
// the level's end on (time up, no spot left, or the end screen opened), and "upgrades", which
// opens the end screen again (its opening sequence, so every figure and price is fresh), shows
// while the level is over and the end screen is closed. A purchase after running out of energy
// closes the end screen so the player can dig on; these keep the way on and back to the shop.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Button;
class Canvas;
class Node;
}  // namespace Engine
namespace Delvon::Digging {
class CountDownTimer;
class DiggingSpots;
}  // namespace Delvon::Digging
class EndScreen;

class LevelEndControls : public Engine::Component {
 public:
  // Settings.
  Delvon::Digging::CountDownTimer* countDownTimer = nullptr;
  Delvon::Digging::DiggingSpots* diggingSpots = nullptr;
  Engine::Canvas* endScreenCanvas = nullptr;
  EndScreen* endScreen = nullptr;  // reopened by "upgrades" (without it the canvas is switched on)
  Engine::Node* continueControl = nullptr;
  Engine::Button* upgradesButton = nullptr;

  bool IsLevelOver() const { return levelOver; }

  void OnStart() override;
  void OnUpdate() override;
  void OnRemoved() override;

 private:
  void Show();

  bool levelOver = false;
  Engine::Subscription timeUp, spotCount, reopen;
};

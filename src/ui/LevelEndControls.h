#pragma once
// The controls that stay once a level is over, outside the end screen: "continue" shows from
// the level's end on (time up, no spot left, or the end screen opened), and "upgrades", which
// opens the end screen again, shows while the level is over and the end screen is closed. A
// purchase while spots remain closes the end screen, so without these a player who bought
// after time-up would have nothing left to press.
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

class LevelEndControls : public Engine::Component {
 public:
  // Settings.
  Delvon::Digging::CountDownTimer* countDownTimer = nullptr;
  Delvon::Digging::DiggingSpots* diggingSpots = nullptr;
  Engine::Canvas* endScreenCanvas = nullptr;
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

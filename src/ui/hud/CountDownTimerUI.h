#pragma once
// The HUD's level countdown: the level timer's remaining time in minutes and seconds ("2m 5s",
// under a minute "45s"), truncated to whole seconds, in a text label rewritten only when it
// changes. In the last seconds the background warns: each time the remaining time rounded to
// whole seconds (halves away from zero) changes while below 10 s, from the change 10 -> 9 down
// to the change to 0, the background image turns `warningColor` (nothing turns it back) and
// the background gets a punch in scale. Start gives the background image `defaultColor`.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
class Node;
class TextLabel;
}  // namespace Engine

namespace Delvon::Digging {
class CountDownTimer;
}

class CountDownTimerUI : public Engine::Component {
 public:
  // Settings (null references are skipped).
  Delvon::Digging::CountDownTimer* countDownTimer = nullptr;
  Engine::TextLabel* display = nullptr;
  Engine::Node* backGround = nullptr;        // punched in scale in the last seconds
  Engine::Image* backgroundImage = nullptr;  // takes the warning colour
  Engine::Color defaultColor;
  float scaleChange = 1.1f;    // the punch on each axis
  float punchDuration = 0.2f;  // seconds of one punch
  Engine::Color warningColor;

  // "{minutes}m {rest}s", or "{rest}s" when there are no whole minutes; nothing zero padded.
  static std::string MinutesAndSeconds(int seconds);

  // The remaining time as last rounded to whole seconds, as text.
  const std::string& PreviousNumber() const { return previousNumber; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Punch();

  std::string previousNumber;

  std::optional<int> shownSeconds;  // the whole seconds the display was last written for
  Engine::TweenId punch;            // the punch under way, if any
};

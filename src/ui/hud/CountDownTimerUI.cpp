#include "ui/hud/CountDownTimerUI.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/canvas/Image.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"
#include "game/digging/CountDownTimer.h"

namespace {

// The remaining time rounded to whole seconds, halves away from zero, as the "0" number pattern
// writes it, into a buffer on the stack: it is worked out every frame.
struct RoundedSeconds {
  std::array<char, 16> buffer{};
  std::string_view text;

  explicit RoundedSeconds(float seconds) {
    const int rounded = Engine::Mathf::RoundHalfAwayFromZeroToInt(seconds);
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded).ptr;
    text = std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data()));
  }
};

}  // namespace

std::string CountDownTimerUI::MinutesAndSeconds(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds - minutes * 60;
  if (minutes <= 0) return Engine::Format("{0}s", rest);
  return Engine::Format("{0}m {1}s", minutes, rest);
}

void CountDownTimerUI::OnStart() {
  if (backgroundImage) backgroundImage->color = defaultColor;
  if (countDownTimer) previousNumber = RoundedSeconds(countDownTimer->GetRemainingTime()).text;
}

void CountDownTimerUI::OnUpdate() {
  if (!countDownTimer) return;
  const float remaining = countDownTimer->GetRemainingTime();

  const RoundedSeconds number(remaining);
  const bool numberChanged = number.text != previousNumber;
  if (numberChanged && remaining < 10.0f) Punch();

  // Formatting allocates, so only a new whole second is formatted (and then written if it differs).
  const int seconds = Engine::Mathf::SaturateToInt(remaining);
  if (shownSeconds != seconds) {
    shownSeconds = seconds;
    if (display) {
      std::string text = MinutesAndSeconds(seconds);
      if (display->text != text) display->text = std::move(text);
    }
  }

  if (numberChanged) previousNumber = number.text;
}

void CountDownTimerUI::Punch() {
  if (backgroundImage) backgroundImage->color = warningColor;
  if (!backGround) return;
  // A punch swings about the scale it starts from: one begun during another would settle at a
  // scale taken mid-swing, so the earlier one is finished first (back at the resting scale).
  punch.Complete();
  punch = Engine::Tweens::PunchScale(*backGround, {scaleChange, scaleChange, scaleChange}, punchDuration, 10, 1);
}

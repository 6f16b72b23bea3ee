#include "ui/screens/TreasureGuiderUI.h"

#include <cmath>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Time.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"
#include "game/hints/TreasureGuideManager.h"

void TreasureGuiderUI::OnStart() {
  if (attachedButton) click = attachedButton->onClick.Subscribe([this] { Press(); });
}

void TreasureGuiderUI::OnEnabled() {
  // A disabled component's tasks stop; a cooldown under way carries on where it stands.
  if (coolingDown) countDown = StartTask(CountDown());
}

void TreasureGuiderUI::OnRemoved() { click.Reset(); }

void TreasureGuiderUI::Press() {
  if (treasureGuider) treasureGuider->StartGuiding();
  pressTime = Engine::Time::GameTimeAsDouble();
  coolingDown = true;
  StopTask(countDown);  // one countdown at a time, from the latest press
  countDown = StartTask(CountDown());
}

Engine::FrameTask TreasureGuiderUI::CountDown() {
  if (attachedButton) attachedButton->interactable = false;
  const double end = pressTime + static_cast<double>(cooldown);
  while (Engine::Time::GameTimeAsDouble() < end) {
    if (attachedText) {
      // Whole seconds as the "0" pattern rounds them (halves away from zero), formatted as an
      // integer: "12s" fits the string's own buffer, so the per-frame text allocates nothing.
      const int seconds = Engine::Mathf::SaturateToInt(std::round(end - Engine::Time::GameTimeAsDouble()));
      std::string text = Engine::Format("{0}s", seconds);
      if (attachedText->text != text) attachedText->text = std::move(text);
    }
    co_await Engine::NextFrame{};
  }
  if (attachedText && attachedText->text != buttonText) attachedText->text = buttonText;
  if (attachedButton) attachedButton->interactable = true;
  coolingDown = false;
}

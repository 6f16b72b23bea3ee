#include "ui/screens/TreasureGuiderUI.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Time.h"
#include "engine/math/Format.h"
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
      // "12s" fits the string's own buffer: the per-frame text allocates nothing.
      std::string text = Engine::Format("{0:0}s", end - Engine::Time::GameTimeAsDouble());
      if (attachedText->text != text) attachedText->text = std::move(text);
    }
    co_await Engine::NextFrame{};
  }
  if (attachedText && attachedText->text != buttonText) attachedText->text = buttonText;
  if (attachedButton) attachedButton->interactable = true;
  coolingDown = false;
}

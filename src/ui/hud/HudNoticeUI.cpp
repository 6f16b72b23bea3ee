/*
 * Show sets a deadline on the unscaled clock and OnUpdate hides the node once it has passed; a
 * newer message moves the deadline.
 */
#include "ui/hud/HudNoticeUI.h"

#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

void HudNoticeUI::OnCreated() {
  // A message shown before creation stays up.
  if (!showing && shown) shown->SetActive(false);
}

void HudNoticeUI::Show(const std::string& message, Engine::Color color) {
  if (text) {
    text->text = message;
    text->color = color;
  }
  showing = true;
  hideAt = Engine::Time::UnscaledTime() + duration;
  if (shown) shown->SetActive(true);
}

void HudNoticeUI::OnUpdate() {
  if (!showing || Engine::Time::UnscaledTime() < hideAt) return;
  showing = false;
  if (shown) shown->SetActive(false);
}

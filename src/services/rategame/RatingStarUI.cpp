/*
 * Passes the engine button's click on as the star's own ButtonPressed event; that link lasts from
 * creation to removal.
 */
#include "services/rategame/RatingStarUI.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"

namespace Corvane::RateGame::UI {

void RatingStarUI::SetColor(Engine::Color color) {
  if (attachedImage) attachedImage->color = color;
}

void RatingStarUI::OnCreated() {
  if (attachedButton) click = attachedButton->onClick.Subscribe([this] { ButtonPressed.Invoke(); });
}

void RatingStarUI::OnRemoved() { click.Reset(); }

}  // namespace Corvane::RateGame::UI

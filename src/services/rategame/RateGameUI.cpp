/*
 * Turns star clicks into a count and a button press into one call to RateGame::PopUpWasClosed. The
 * star list filled in OnCreated is what OnStart paints and subscribes to, and the handlers capture
 * this, so OnRemoved drops them.
 */
#include "services/rategame/RateGameUI.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "services/rategame/RateGame.h"
#include "services/rategame/RatingStarUI.h"

namespace Corvane::RateGame::UI {

void RateGameUI::OnCreated() {
  if (attachedCanvas) attachedCanvas->SetEnabled(false);
  starButtons.clear();
  if (starContainer) starButtons = starContainer->GetComponentsInChildren<RatingStarUI>(true);
}

void RateGameUI::OnStart() {
  PaintStars(0);
  StartTask(HandOverPopUp());
  if (rateGameButton) {
    rateGameButton->interactable = false;
    rateClick = rateGameButton->onClick.Subscribe([this] { OnRateButtonPressed(); });
  }
  if (closeButton) closeClick = closeButton->onClick.Subscribe([this] { OnSkipRatingButtonPressed(); });
  starClicks.clear();
  for (size_t i = 0; i < starButtons.size(); ++i) {
    Engine::Button* button = starButtons[i] ? starButtons[i]->GetButton() : nullptr;
    if (!button) continue;
    // Captured by value so each handler keeps its own position: the third star has index 2 and
    // sets starsRated to 3.
    const int index = static_cast<int>(i);
    starClicks.push_back(button->onClick.Subscribe([this, index] { RefreshStarRating(index); }));
  }
}

Engine::FrameTask RateGameUI::HandOverPopUp() {
  while (!RateGame::InstanceReady()) co_await Engine::NextFrame{};
  RateGame::SetPopUp(attachedCanvas);
}

void RateGameUI::OnRemoved() {
  rateClick.Reset();
  closeClick.Reset();
  starClicks.clear();
}

void RateGameUI::PaintStars(int selectedCount) {
  for (size_t i = 0; i < starButtons.size(); ++i) {
    if (starButtons[i]) starButtons[i]->SetColor(static_cast<int>(i) < selectedCount ? enabledColor : disabledColor);
  }
}

void RateGameUI::RefreshStarRating(int selectedStarIndex) {
  starsRated = selectedStarIndex + 1;
  PaintStars(starsRated);
  if (rateGameButton) rateGameButton->interactable = true;
}

void RateGameUI::ClosePopUp(bool wasRated) {
  if (attachedCanvas) attachedCanvas->SetEnabled(false);
  // The canvas is switched off first, so PopUpClosed listeners find it hidden. starsRated is
  // passed on a skip too and may hold a star that was chosen but not confirmed; wasRated tells the
  // two apart.
  RateGame::PopUpWasClosed(wasRated, starsRated);
  PaintStars(0);
}

}  // namespace Corvane::RateGame::UI

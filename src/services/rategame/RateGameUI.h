#pragma once
// The rate pop-up: a row of stars, a rate button and a close button.
//
// Hidden when created; the stars are the RatingStarUI components under `starContainer`, in
// hierarchy order (the first is one star). At its start every star is painted `disabledColor`,
// the rate button is locked until a star is chosen, and the pop-up's canvas is handed to the
// rate-game instance as soon as one is registered (checked that frame and every frame after).
// Choosing star i selects i + 1 stars: stars up to i get `enabledColor`, the rest
// `disabledColor`. Rate closes with the chosen count, close closes without a rating; either way
// the canvas is switched off and the stars repainted `disabledColor`, while the chosen count and
// the rate button's state stay as they were.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace Engine {
class Button;
class Canvas;
class Node;
}  // namespace Engine

namespace Corvane::RateGame::UI {

class RatingStarUI;

class RateGameUI : public Engine::Component {
 public:
  static constexpr int starCount = 5;

  // Settings (null references are skipped).
  Engine::Node* starContainer = nullptr;  // its descendants hold the star buttons
  Engine::Canvas* attachedCanvas = nullptr;
  Engine::Button* rateGameButton = nullptr;
  Engine::Button* closeButton = nullptr;
  Engine::Color enabledColor = Engine::Color::White();
  Engine::Color disabledColor = Engine::Color::White();

  std::vector<RatingStarUI*> starButtons;  // collected when created
  int starsRated = 0;

  void RefreshStarRating(int selectedStarIndex);
  void OnRateButtonPressed() { ClosePopUp(true); }
  void OnSkipRatingButtonPressed() { ClosePopUp(false); }
  void ClosePopUp(bool wasRated);

  void OnCreated() override;
  void OnStart() override;
  void OnRemoved() override;

 private:
  Engine::FrameTask HandOverPopUp();
  void PaintStars(int selectedCount);

  Engine::Subscription rateClick;
  Engine::Subscription closeClick;
  std::vector<Engine::Subscription> starClicks;
};

}  // namespace Corvane::RateGame::UI

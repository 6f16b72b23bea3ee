#pragma once
// One star button of the rate pop-up's row: raises ButtonPressed whenever its button is
// clicked, and shows its selection through its image's colour.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Corvane::RateGame::UI {

class RatingStarUI : public Engine::Component {
 public:
  Engine::Event<> ButtonPressed;
  // Settings (null references are skipped).
  Engine::Button* attachedButton = nullptr;
  Engine::Image* attachedImage = nullptr;

  Engine::Button* GetButton() const { return attachedButton; }
  void SetColor(Engine::Color color);

  void OnCreated() override;
  void OnRemoved() override;

 private:
  Engine::Subscription click;
};

}  // namespace Corvane::RateGame::UI

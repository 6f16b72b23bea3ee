#pragma once
// A console button: one line high with its label; a press vibrates the device once (the
// platform's default vibration) and then raises Pressed.
#include <functional>

#include "devconsole/GuiElementBase.h"
#include "engine/core/Event.h"

namespace Corvane::Development::Console {

class Button : public GuiElementBase {
 public:
  Engine::Event<> Pressed;

  Button(std::string label, std::function<void()> pressed);
  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override;
  void Dispose() override { pressedSubscription.Reset(); }

 private:
  Engine::Subscription pressedSubscription;
};

}  // namespace Corvane::Development::Console

/*
 * Draws a button one line high, looked up in the skin as "Button" and created from the toggle
 * template if absent.
 */
#include "devconsole/Button.h"

#include "devconsole/ConsoleSkin.h"
#include "devconsole/DevelopmentConsole.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Device.h"

namespace Corvane::Development::Console {

// An empty callback is not subscribed. The subscription is kept as a member so that Dispose can
// end it.
Button::Button(std::string label, std::function<void()> pressed) : GuiElementBase(std::move(label)) {
  if (pressed) pressedSubscription = Pressed.Subscribe(std::move(pressed));
}

void Button::OnDraw(Engine::Rect& rect, ConsoleSkin& skin) {
  const Engine::Rect line(rect.x, rect.y, rect.width, DevelopmentConsole::Settings().LineHeight);
  if (Engine::Gui::Button(line, Label(),
                          skin.GetOrCreateStyle("Button", Engine::GuiStyle::Default(Engine::GuiStyleKind::Toggle)))) {
    Engine::Device::Vibrate();
    Pressed.Invoke();
  }
}

}  // namespace Corvane::Development::Console

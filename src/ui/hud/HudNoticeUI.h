#pragma once
// A short message over the level: Show(message) puts it on screen for `duration` seconds of real
// time (game time may stand still behind a screen), after which it hides itself. Nothing shows
// until Show is called. It takes no touch.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {
class Node;
class TextLabel;
}  // namespace Engine

class HudNoticeUI : public Engine::Component {
 public:
  // Settings (null references are skipped).
  Engine::Node* shown = nullptr;  // switched on while the message shows: the text and its backdrop
  Engine::TextLabel* text = nullptr;
  float duration = 6.0f;  // seconds of real time

  void Show(const std::string& message, Engine::Color color);
  bool IsShowing() const { return showing; }

  void OnCreated() override;
  void OnUpdate() override;

 private:
  bool showing = false;
  float hideAt = 0.0f;
};

#pragma once
// A button that loads a scene by name: from its start until it is removed, a click on
// `attachedButton` calls LoadLevel(), which replaces the current scene with `sceneName` at the
// end of the frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Button;
}

namespace Delvon::Digging {

class LoadLevelButton : public Engine::Component {
 public:
  // Settings.
  Engine::Button* attachedButton = nullptr;
  std::string sceneName;

  void LoadLevel();

  void OnStart() override;
  void OnRemoved() override;

 private:
  Engine::Subscription click;
};

}  // namespace Delvon::Digging

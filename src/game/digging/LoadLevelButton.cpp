/*
 * Loads a scene on a button click; sceneName is read at the click, so a name set after the start
 * still counts.
 */
#include "game/digging/LoadLevelButton.h"

#include "engine/canvas/Button.h"
#include "engine/core/SceneManager.h"

namespace Delvon::Digging {

void LoadLevelButton::LoadLevel() { Engine::SceneManager::LoadScene(sceneName); }

void LoadLevelButton::OnStart() {
  if (attachedButton) click = attachedButton->onClick.Subscribe([this] { LoadLevel(); });
}

void LoadLevelButton::OnRemoved() { click.Reset(); }

}  // namespace Delvon::Digging

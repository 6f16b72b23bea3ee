/*
 * Gives each frame to one driver, the menu pilot or the level session, and moves between menu,
 * steering and a pending reload.
 */
#include "scenes/PilotedRun.h"

#include "engine/core/SceneManager.h"
#include "scenes/LevelScene.h"

namespace Delvon::Scenes {

PilotedRun::PilotedRun(bool fromMenu) : inMenu(fromMenu) { session.throughEndScreen = true; }

void PilotedRun::BeforeFrame() {
  if (inMenu) {
    menu.BeforeFrame();
    return;
  }
  if (!steering) {
    // Waits for the first frame after the menu, when the calendar's coins are known; a run without
    // the menu passes 0.
    session.Attach(menu.Claimed());
    steering = true;
  }
  session.BeforeFrame();
}

void PilotedRun::AfterFrame() {
  if (inMenu) {
    inMenu = !menu.AfterFrame();
  } else if (reloading) {
    // Attaching earlier would tie the session to the level being replaced.
    if (!Engine::SceneManager::IsLoadPending()) {
      session.Attach();
      reloading = false;
    }
  } else if (session.AfterFrame()) {
    if (session.LeftThroughContinue()) {
      session.Attach();
    } else {
      // The screens offered no way on: load the next level as continue would.
      Engine::SceneManager::LoadScene(LevelSceneName);
      reloading = true;
    }
  }
}

}  // namespace Delvon::Scenes

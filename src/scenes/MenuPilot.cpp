/*
 * Plays through the menu by itself, at most one new tap a frame: it accepts the consent gate,
 * claims and closes the calendar, then presses Play until the level is the active scene.
 * BeforeFrame picks the tap from what the published MenuRig shows, and AfterFrame tells whether
 * the level has been reached. Both belong around each host frame, as Play does it.
 */
#include "scenes/MenuPilot.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "game/state/PlayerTreasure.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"
#include "sdk/rewards/RewardCalendar.h"

namespace Delvon::Scenes {

void MenuPilot::BeforeFrame() {
  const MenuRig& menu = CurrentMenu();
  // A first start asks for consent before anything else; the calendar sets itself up after it.
  const Engine::Canvas* gate = menu.consentCanvas.TryGet();
  const bool gated = gate && gate->GetNode().IsActiveInHierarchy() && gate->IsEnabled();
  // Frames behind the gate do not count, so a slow consent does not use up the wait for the
  // calendar.
  if (!gated) ++frames;
  if (finger.BeforeFrame()) return;
  if (gated) {
    if (TapFinger::Tappable(menu.consentAccept.TryGet())) finger.Tap(menu.consentAccept.TryGet());
    return;
  }
  // While a Play press is pending, nothing else is tapped. If FramesBetweenTaps were 10, the 40th
  // frame counted here would drop the press and look at the menu afresh.
  if (playTapped) {
    // A press that did not go through (the calendar opened under the finger) is made again.
    if (++framesSincePlay < 4 * TapFinger::FramesBetweenTaps) return;
    playTapped = false;
  }
  const Engine::Canvas* calendarCanvas = menu.calendarCanvas.TryGet();
  if (calendarCanvas && calendarCanvas->GetNode().IsActiveInHierarchy() && calendarCanvas->IsEnabled()) {
    // The open prize is closed before another claim or the calendar's own close button is tried.
    if (TapFinger::Tappable(menu.closeReward.TryGet())) {
      // The prize shown is paid: the wallet has it now.
      if (claimTapped) claimed += GameData::PlayerTreasure::GetCoinCount() - coinsBeforeClaim;
      claimTapped = false;
      finger.Tap(menu.closeReward.TryGet());
    } else if (TapFinger::Tappable(menu.claim.TryGet())) {
      // Read before the tap so that the gain can be measured: 100 coins now and 150 at the prize
      // window add 50 to `claimed`.
      coinsBeforeClaim = GameData::PlayerTreasure::GetCoinCount();
      claimTapped = true;
      finger.Tap(menu.claim.TryGet());
    } else if (TapFinger::Tappable(menu.closeCalendar.TryGet())) {
      finger.Tap(menu.closeCalendar.TryGet());
    }
    return;
  }
  const Sdk::Rewards::RewardCalendar* calendar = menu.calendar.TryGet();
  // Waits for the calendar to set itself up, but only up to MaxFramesForCalendar; after that Play
  // is pressed without it.
  if (calendar && !calendar->IsInitialized() && frames < MaxFramesForCalendar) return;
  if (TapFinger::Tappable(menu.play.TryGet())) {
    finger.Tap(menu.play.TryGet());
    playTapped = true;
    framesSincePlay = 0;
  }
}

bool MenuPilot::AfterFrame() const {
  // The finger must be up and no load pending, so the run does not end halfway through a press or
  // a scene change.
  return playTapped && !finger.IsDown() && !Engine::SceneManager::IsLoadPending() &&
         Engine::SceneManager::ActiveScene().Name() == LevelSceneName;
}

bool MenuPilot::Play(Engine::HeadlessHost& host, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    BeforeFrame();
    host.Frame();
    if (AfterFrame()) return true;
  }
  // False means that maxFrames passed without reaching the level; a maxFrames of 0 runs no frame
  // at all.
  return false;
}

}  // namespace Delvon::Scenes

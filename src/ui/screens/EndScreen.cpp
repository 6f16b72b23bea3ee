/*
 * Opens and closes the summary canvas in answer to events that may overlap. All openings except
 * the timer's go through GameEnded, which does nothing while the canvas is on, so a second trigger
 * cannot restart the pop-in or the coin count. The canvas's enabled state is the only record of
 * being open.
 */
#include "ui/screens/EndScreen.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/math/Format.h"
#include "engine/math/Vector3.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "ui/screens/DiggingPowerLevelUpUI.h"

using Delvon::Digging::DiggingSpots;
using Delvon::GameData::PlayerTreasure;

bool EndScreen::IsOpen() const { return attachedCanvas && attachedCanvas->IsEnabled(); }

void EndScreen::OnStart() {
  coinCount = PlayerTreasure::GetCoinCount();
  outOfEnergy = EnergyLevel::OutOfEnergy.Subscribe([this] { StartTask(OpenAfterDelay()); });
  if (diggingSpots)
    spotCountChanged = diggingSpots->DiggingSpotCountChanged.Subscribe(
        [this](int count) { OnDiggingSpotCountChanged(count); });
  coinCountChanged = PlayerTreasure::coinCountChanged.Subscribe([this](int) { OnCoinCountChanged(); });
  if (attachedCanvas) attachedCanvas->SetEnabled(false);
  if (countDownTimer) noTimeLeft = countDownTimer->NoTimeLeft.Subscribe([this] { OnNoTimeLeft(); });
}

void EndScreen::OnRemoved() {
  outOfEnergy.Reset();
  spotCountChanged.Reset();
  coinCountChanged.Reset();
  noTimeLeft.Reset();
}

void EndScreen::OnNoTimeLeft() {
  if (attachedCanvas) attachedCanvas->SetEnabled(true);
}

Engine::FrameTask EndScreen::OpenAfterDelay() {
  co_await Engine::WaitSeconds{delay};
  GameEnded();
}

void EndScreen::OnDiggingSpotCountChanged(int count) {
  diggingSpotCount = count;
  if (count == 0) GameEnded();
}

void EndScreen::OnCoinCountChanged() {
  // Asks the live list, not `diggingSpotCount`: that member is 0 until the first announcement, so
  // a coin gained before it would look like the end of the level.
  if (DiggingSpots::GetDiggingSpotCount() != 0) {
    if (attachedCanvas) attachedCanvas->SetEnabled(false);
  } else {
    GameEnded();
  }
}

void EndScreen::GameEnded() {
  // This also stops a delayed opening when the last spot has opened the screen during the wait.
  if (!attachedCanvas || attachedCanvas->IsEnabled()) return;
  attachedCanvas->SetEnabled(true);

  popIn.Kill();
  if (window) {
    // An earlier opening leaves the window at full scale, so it is shrunk again before it grows.
    window->SetLocalScale(Engine::Vector3::Zero());
    popIn = Engine::Tweens::ScaleTo(*window, Engine::Vector3::One(), PopInDuration);
  }

  const int current = PlayerTreasure::GetCoinCount();
  coinCountUp.Kill();
  // With 40 coins at the last opening and 100 now, the label runs from 40 to 100, and the next
  // opening starts from 100.
  coinCountUp = Engine::Tweens::IntTo(*this, coinCount, current, CoinCountDuration, [this](int value) {
    if (!coinCounter) return;
    // Written only when it changes: a new text is parsed again.
    std::string text = Engine::ToText(value);
    if (coinCounter->text != text) coinCounter->text = std::move(text);
  });
  coinCount = current;

  if (diggingPowerLevelUpUI) diggingPowerLevelUpUI->RefreshElements();
}

/*
 * Runs the level summary from game events: the subscriptions made in OnStart record what happened,
 * then lead to GameEnded, which opens the canvas, or to ShowEnding, which only updates the title
 * and what goes with it. The reason for the ending does not travel with the event; GetEnding works
 * it out from the current spots, catch, time and energy, so a flag such as timeUp has to be set
 * before either is called. CountUp serves both an opening and a wallet change on the open screen.
 */
#include "ui/screens/EndScreen.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/ShineEffect.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/math/Format.h"
#include "engine/math/Vector3.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/PlayerEnergyDrainer.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "game/state/SaveMoments.h"
#include "game/treasures/TreasureGenerator.h"
#include "ui/screens/DiggingPowerLevelUpUI.h"
#include "ui/screens/StatUpgradeButton.h"

using Delvon::Digging::DiggingSpots;
using Delvon::GameData::PlayerTreasure;

namespace {

constexpr float CelebrationDuration = 0.6f;  // seconds of the celebration's pop-in

// A label re-parses its text on every assignment: only a new text is written.
void Show(Engine::TextLabel* label, const char* text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

const char* EndScreen::Title(Ending ending) {
  switch (ending) {
    case Ending::AllDug:
      return "Island cleared!";
    case Ending::Caught:
      return "Caught in the dark!";
    case Ending::TimeUp:
      return "Time's up!";
    case Ending::OutOfEnergy:
      return "Out of energy";
    case Ending::None:
      break;
  }
  return "";
}

const char* EndScreen::Key(Ending ending) {
  switch (ending) {
    case Ending::AllDug:
      return "all_dug";
    case Ending::Caught:
      return "caught";
    case Ending::TimeUp:
      return "time_up";
    case Ending::OutOfEnergy:
      return "out_of_energy";
    case Ending::None:
      break;
  }
  return "";
}

bool EndScreen::IsOpen() const { return attachedCanvas && attachedCanvas->IsEnabled(); }

// Energy is not tested: running out of it alone leaves this true, which lets a purchase close the
// screen and resume the level.
bool EndScreen::CanLevelGoOn() const {
  return !timeUp && !(energyDrainer && energyDrainer->IsCaught()) && DiggingSpots::GetDiggingSpotCount() > 0;
}

EndScreen::Ending EndScreen::GetEnding() const {
  if (DiggingSpots::GetDiggingSpotCount() <= 0) return Ending::AllDug;
  if (energyDrainer && energyDrainer->IsCaught()) return Ending::Caught;
  if (timeUp) return Ending::TimeUp;
  if (EnergyLevel::CurrentEnergy() <= 0) return Ending::OutOfEnergy;
  return Ending::None;
}

bool EndScreen::IsCounting() const { return coinCountUp.IsPlaying() || treasureCountUp.IsPlaying(); }

void EndScreen::OnStart() {
  // All three start at the current wallet, so the first change has a count to be compared with and
  // the first count-up a starting figure.
  coinCount = walletSeen = shownCoins = PlayerTreasure::GetCoinCount();
  outOfEnergy = EnergyLevel::OutOfEnergy.Subscribe([this] { StartTask(OpenAfterDelay()); });
  if (diggingSpots)
    spotCountChanged = diggingSpots->DiggingSpotCountChanged.Subscribe(
        [this](int count) { OnDiggingSpotCountChanged(count); });
  coinCountChanged = PlayerTreasure::coinCountChanged.Subscribe([this](int count) { OnCoinCountChanged(count); });
  if (attachedCanvas) attachedCanvas->SetEnabled(false);
  if (countDownTimer) noTimeLeft = countDownTimer->NoTimeLeft.Subscribe([this] {
    // Set first, because OnLevelOver can reach GetEnding, which reads it.
    timeUp = true;
    OnLevelOver();
  });
  if (treasureGenerator)
    coinsCollected = treasureGenerator->CoinsCollected.Subscribe([this](int value) { levelTreasure += value; });
  // Does not open the screen by itself; it brings the title and the note up to date.
  if (energyDrainer) caught = energyDrainer->Caught.Subscribe([this] { ShowEnding(); });
  upgraded = StatUpgradeButton::refreshAll.Subscribe([this] { RefreshPowerElement(); });
}

void EndScreen::OnRemoved() {
  outOfEnergy.Reset();
  spotCountChanged.Reset();
  coinCountChanged.Reset();
  noTimeLeft.Reset();
  coinsCollected.Reset();
  caught.Reset();
  upgraded.Reset();
}

// The level can no longer go on: open, or say why on the open screen.
void EndScreen::OnLevelOver() {
  if (IsOpen()) {
    ShowEnding();
  } else {
    GameEnded();
  }
}

// Another event may have opened the screen before the wait ends; GameEnded then only refreshes the
// ending.
Engine::FrameTask EndScreen::OpenAfterDelay() {
  co_await Engine::WaitSeconds{delay};
  GameEnded();
}

void EndScreen::OnDiggingSpotCountChanged(int count) {
  diggingSpotCount = count;
  if (count == 0) OnLevelOver();
}

void EndScreen::OnCoinCountChanged(int count) {
  // With walletSeen at 120, a count of 90 is a purchase and 150 is coins arriving. walletSeen
  // moves on before any return, so the next change is compared with this one.
  const bool purchase = count < walletSeen;
  walletSeen = count;
  if (IsOpen()) {
    if (purchase && CanLevelGoOn()) {
      // Returning before CountUp leaves coinCount alone: opened at 120 and closed by a purchase of
      // 30, the next opening still counts from 120.
      attachedCanvas->SetEnabled(false);  // dig on with what was bought
      return;
    }
    CountUp();
    RefreshPowerElement();
  } else if (!CanLevelGoOn()) {
    GameEnded();
  }
}

void EndScreen::RefreshPowerElement() {
  if (diggingPowerLevelUpUI) diggingPowerLevelUpUI->RefreshElements();
}

// The two figures count from what they show to what they are; each count replaces the last.
void EndScreen::CountUp() {
  const int current = PlayerTreasure::GetCoinCount();
  // Two live counts would both write shownCoins, so the old one is killed. The new one starts from
  // the figure on show: a count from 0 to 100 interrupted at 40 goes on from 40.
  coinCountUp.Kill();
  coinCountUp = Engine::Tweens::IntTo(*this, shownCoins, current, CoinCountDuration, [this](int value) {
    shownCoins = value;
    if (coinCounter) {
      // Written only when it changes: a new text is parsed again.
      std::string text = Engine::ToText(value);
      if (coinCounter->text != text) coinCounter->text = std::move(text);
    }
  });
  // Kept at once, not when the tween ends, so closing the screen halfway does not change where the
  // next opening starts.
  coinCount = current;

  treasureCountUp.Kill();
  treasureCountUp = Engine::Tweens::IntTo(*this, shownTreasure, levelTreasure, CoinCountDuration, [this](int value) {
    shownTreasure = value;
    if (levelTreasureCounter) {
      std::string text = Engine::Format("+{0}", value);
      if (levelTreasureCounter->text != text) levelTreasureCounter->text = std::move(text);
    }
  });
}

void EndScreen::ShowEnding() {
  const Ending ending = GetEnding();
  Show(endMessage, Title(ending));
  if (carryOverNote) {
    const bool carryOver = !CanLevelGoOn() && DiggingSpots::GetDiggingSpotCount() > 0;
    if (carryOver != carryOverNote->IsActiveSelf()) carryOverNote->SetActive(carryOver);
  }
  // The wallet count and later events can call this again on an open screen; an unchanged ending
  // stops here, so the celebration is not restarted.
  if (ending == shownEnding) return;
  shownEnding = ending;
  const bool cleared = ending == Ending::AllDug;
  if (celebration) {
    celebration->SetActive(cleared);
    celebrationPopIn.Kill();
    if (cleared) {
      celebration->SetLocalScale(Engine::Vector3::Zero());
      celebrationPopIn = Engine::Tweens::ScaleTo(*celebration, Engine::Vector3::One(), CelebrationDuration)
                             .SetEase(Engine::Ease::OutBack)
                             .SetLink(*this);
    }
  }
  if (celebrationShine && cleared) celebrationShine->Play();
}

void EndScreen::GameEnded() {
  if (!attachedCanvas) return;
  if (attachedCanvas->IsEnabled()) {
    ShowEnding();
    return;
  }
  attachedCanvas->SetEnabled(true);

  popIn.Kill();
  if (window) {
    window->SetLocalScale(Engine::Vector3::Zero());
    popIn = Engine::Tweens::ScaleTo(*window, Engine::Vector3::One(), PopInDuration);
  }
  // The wallet counts from the previous opening's count.
  shownCoins = coinCount;
  // Has to follow the reset of shownCoins: CountUp starts from that figure and then overwrites
  // coinCount with the current wallet.
  CountUp();
  RefreshPowerElement();
  ShowEnding();
  Delvon::GameData::SaveProgress();
}

#include "scenes/AutoplaySession.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/math/Format.h"
#include "engine/platform/Input.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpots.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"
#include "game/treasures/TreasureFountain.h"
#include "game/treasures/TreasureGenerator.h"
#include "generation/IslandGenerator.h"
#include "input/JoystickMovement.h"
#include "player/PlayerMovement.h"
#include "player/Pursuer.h"
#include "scenes/LevelScene.h"
#include "scenes/TapFinger.h"
#include "ui/screens/EndScreen.h"
#include "ui/screens/StatUpgradeButton.h"

namespace Delvon::Scenes {
namespace {

// Treasure still flying when a level ends is waited for, but not forever.
constexpr int MaxFramesAfterEnd = 60 * 15;
// Screens that never become usable are given up on after this long.
constexpr int MaxFramesOnScreens = 60 * 60;
constexpr int FramesBetweenTaps = TapFinger::FramesBetweenTaps;

bool Shown(const Engine::Button* button) { return TapFinger::Shown(button); }

// The number a label shows, a sign before it allowed ("+80"); 0 for none.
int ShownNumber(const Engine::TextLabel* label) {
  if (!label) return 0;
  const std::string& text = label->text;
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  int value = 0;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

}  // namespace

// A missing generator or fountain counts as settled, so a level without one is not held up by it.
bool AutoplaySession::TreasureSettled() const {
  const auto* g = generator.TryGet();
  const auto* f = fountain.TryGet();
  return (!g || g->PendingValues().empty()) && (!f || f->SprayCount() == 0);
}

std::string LevelResult::ToJson() const {
  std::string line = Engine::Format(
      "{{\"level\":{0},\"end\":\"{1}\",\"spots_dug\":{2},\"spots_total\":{3},\"coins\":{4},"
      "\"lifetime_coins\":{5},\"offline_claimed\":{6},\"daily_claimed\":{17},\"island_level\":{7},"
      "\"power\":{8},\"energy_max\":{9},\"time_remaining\":{10},\"frames\":{11},\"night\":{12},"
      "\"caught\":{13},\"upgrades\":{{\"power\":{14},\"energy\":{15},\"offline\":{16}}}}}",
      level, end, spotsDug, spotsTotal, coins, lifetimeCoins, offlineClaimed, islandLevel, power,
      energyMax, timeRemaining, frames, night ? "true" : "false", caught ? "true" : "false",
      upgradePower, upgradeEnergy, upgradeOffline, dailyClaimed);
  if (!endScreenReason.empty()) {
    line.pop_back();  // the closing brace
    line += Engine::Format(",\"end_screen\":{{\"reason\":\"{0}\",\"collected\":{1},\"wallet\":{2}}}}}",
                           endScreenReason, endScreenCollected, endScreenWallet);
  }
  return line;
}

void AutoplaySession::Attach(int claimedBeforeLevel) {
  ++levelNumber;
  frames = 0;
  framesSinceEnd = 0;
  endReason.clear();
  pilot.Lift();
  spotsTotal = Digging::DiggingSpots::GetDiggingSpotCount();
  const LevelRig& level = CurrentLevel();
  movement = level.movement;
  digging = level.digging;
  timer = level.timer;
  generator = level.generator;
  fountain = level.fountain;
  joystick = level.joystick;
  pursuer = level.pursuer;
  offlineCanvas = level.offlineCanvas;
  offlineClaim = level.offlineClaim;
  endCanvas = level.endCanvas;
  endScreen = level.endScreen;
  endScreenRead = false;
  continueButton = level.continueButton;
  upgradesButton = level.upgradesButton;
  upgrades = level.upgrades;
  consentCanvas = level.consentCanvas;
  consentAccept = level.consentAccept;
  rateCanvas = level.rateCanvas;
  stars = level.rateStars;
  rateButton = level.rateButton;
  rateClose = level.rateClose;
  hintButton = level.hintButton;
  islandSeed = level.island ? level.island->seed : 0;
  levelSeconds = 0;
  timeUsed = -1;
  chasing = false;
  chaseStart = 0;
  diggingLastFrame = false;
  caughtSeen = false;
  caughtDigging = false;
  catchWarning.reset();
  if (style) style->LevelStarted();
  finger.Reset();
  starTapped = false;
  dailyClaimed = claimedBeforeLevel;
  claimTapped = false;
  offlineClaimed = 0;
  phaseFrames = 0;
  steadyTarget = nullptr;
  phase = Phase::Playing;
  welcomed = false;
  timeUp = {};
  spotCount = {};
  if (auto* t = timer.TryGet()) timeUp = t->NoTimeLeft.Subscribe([this] { End("time_up"); });
  if (auto* spots = level.spots.TryGet())
    spotCount = spots->DiggingSpotCountChanged.Subscribe([this](int left) {
      if (left <= 0) End("all_dug");
    });
  outOfEnergy = EnergyLevel::OutOfEnergy.Subscribe([this] { End("out_of_energy"); });
}

void AutoplaySession::End(const char* reason) {
  // The first reason wins: if the last spot is dug and the energy then runs out, the result still
  // says all_dug.
  if (endReason.empty()) endReason = reason;
}

void AutoplaySession::Tap(const Engine::Button* button) { finger.Tap(button); }

// Returns true while a window covers the level, even if nothing in it can be tapped yet, and the
// caller must then do nothing else in that frame. Consent is dealt with before rating.
bool AutoplaySession::Gates() {
  // The consent gate covers everything until it is accepted.
  const Engine::Canvas* consent = consentCanvas.TryGet();
  if (consent && consent->IsEnabled() && consent->GetNode().IsActiveInHierarchy()) {
    pilot.Lift();
    if (TapFinger::Tappable(consentAccept.TryGet())) Tap(consentAccept.TryGet());
    return true;
  }
  const Engine::Canvas* rate = rateCanvas.TryGet();
  if (!rate || !rate->IsEnabled()) {
    // With the window closed the choice is forgotten, so the next time it opens a star is tapped
    // again before the rate button.
    starTapped = false;
    return false;
  }
  pilot.Lift();
  if (rateStars <= 0) {
    if (TapFinger::Tappable(rateClose.TryGet())) Tap(rateClose.TryGet());
  } else if (!starTapped) {
    // rateStars is at least 1 here and capped at 5 so that the index stays in the array: 3 picks
    // index 2, and 7 picks index 4.
    const Engine::Button* star = stars[static_cast<size_t>(std::min(rateStars, 5) - 1)].TryGet();
    if (TapFinger::Tappable(star)) {
      Tap(star);
      starTapped = true;
    }
  } else if (TapFinger::Tappable(rateButton.TryGet())) {
    Tap(rateButton.TryGet());
  }
  return true;
}

// Stays in its phase until the window closes or the frame limit passes, and taps the claim button
// at most once per level.
void AutoplaySession::Welcome() {
  pilot.Lift();
  const Engine::Canvas* welcome = offlineCanvas.TryGet();
  if (!welcome || !welcome->IsEnabled() || ++phaseFrames > MaxFramesOnScreens) {
    // The claim is measured as the change in the wallet: 120 coins before the tap and 170 when the
    // window closes gives 50.
    if (claimTapped) offlineClaimed = GameData::PlayerTreasure::GetCoinCount() - coinsBeforeClaim;
    phase = Phase::Playing;
    phaseFrames = 0;
    return;
  }
  const Engine::Button* claim = offlineClaim.TryGet();
  if (!claimTapped && Shown(claim) && claim->interactable) {
    coinsBeforeClaim = GameData::PlayerTreasure::GetCoinCount();
    Tap(claim);
    claimTapped = true;
  }
}

void AutoplaySession::Shop() {
  pilot.Lift();
  if (++phaseFrames > MaxFramesOnScreens) return;  // AfterFrame gives up
  if (!endScreenRead) {
    // What the screen shows, once it is open and its figures have stopped counting.
    const EndScreen* screen = endScreen.TryGet();
    if (screen && (!screen->IsOpen() || screen->IsCounting())) return;
    if (screen) {
      left.endScreenReason = EndScreen::Key(screen->GetEnding());
      left.endScreenCollected = ShownNumber(screen->levelTreasureCounter);
      left.endScreenWallet = ShownNumber(screen->coinCounter);
    }
    endScreenRead = true;
  }
  // The cheapest affordable upgrade, the first of equals (or what the style picks).
  const StatUpgradeButton* best = nullptr;
  if (style) {
    best = StyleUpgrade();
  } else {
    for (const Engine::Ref<StatUpgradeButton>& upgrade : upgrades) {
      const StatUpgradeButton* button = upgrade.TryGet();
      if (!button || GameData::PlayerTreasure::GetCoinCount() < button->Cost()) continue;
      if (!best || button->Cost() < best->Cost()) best = button;
    }
  }
  const Engine::Button* target = nullptr;
  const Engine::Canvas* screen = endCanvas.TryGet();
  if (best) {
    if (screen && screen->IsEnabled()) {
      target = best->attachedButton;
      if (!Shown(target) || !target->interactable) return;  // not refreshed yet
    } else if (Shown(upgradesButton.TryGet())) {
      // A purchase (or a coin) closed the screen while spots remain: open it again.
      target = upgradesButton.TryGet();
    } else {
      return;  // the screen has not opened yet (energy runs out a moment before it does)
    }
  } else {
    target = continueButton.TryGet();
    if (!Shown(target)) return;
  }
  // A button that still moves (its window popping in) is waited for: a tap must press and
  // release on it.
  const auto* rect = target->GetNode().GetComponent<Engine::RectTransform>();
  const Engine::Vector2 centre = rect ? rect->ScreenRect().Center() : Engine::Vector2();
  if (target != steadyTarget || Engine::Vector2::Distance(centre, steadyCentre) > 0.5f) {
    steadyTarget = target;
    steadyCentre = centre;
    return;
  }
  if (target == continueButton.TryGet()) {
    // The wallet and the upgrades as the level is left, before continue replaces it.
    left.coins = GameData::PlayerTreasure::GetCoinCount();
    left.lifetimeCoins = GameData::PlayerTreasure::GetLifetimeCoinCount();
    left.upgradePower = Digging::DiggingLevelProgress::GetDiggingPowerLevel();
    left.upgradeEnergy = EnergyLevel::CurrentEnergyLevel();
    left.upgradeOffline = OfflineReward::Level();
    phase = Phase::Left;
    phaseFrames = 0;
  }
  Tap(target);
}

void AutoplaySession::BeforeFrame() {
  if (finger.BeforeFrame()) {
    pilot.Lift();
    return;
  }
  if (Gates()) return;
  // The welcome-back window decides at its start, in the level's first frame; a level without a
  // spot is over by then, and its end screen waits behind the window.
  if ((phase == Phase::Playing || phase == Phase::Shopping) && throughEndScreen && !welcomed && offlineCanvas &&
      offlineCanvas->IsEnabled()) {
    phase = Phase::Welcome;
    welcomed = true;
  }
  if (phase == Phase::Welcome) {
    Welcome();
    if (phase == Phase::Welcome) return;
  }
  if (phase == Phase::Shopping) {
    Shop();
    return;
  }
  if (phase == Phase::Left) {
    pilot.Lift();
    // A tap that did not go through (something moved under the finger) is tried again.
    if (++phaseFrames > FramesBetweenTaps * 4) {
      phase = Phase::Shopping;
      phaseFrames = 0;
    }
    return;
  }
  auto* player = movement.TryGet();
  if (!endReason.empty() || !player) {
    pilot.Lift();
    return;
  }
  if (style) {
    SteerByStyle(*player);
    return;
  }
  AutopilotView view;
  view.player = player->GetNode().Position();
  view.wait = digging && digging->IsDigging();
  // By night it keeps clear of the pursuer as a careful player would: it runs from a chase,
  // and digs only spots the pursuer is neither near nor heading for (the nearest spot when
  // every one is).
  const Pursuer* hunter = pursuer.TryGet();
  if (hunter && !hunter->GetNode().IsActiveInHierarchy()) hunter = nullptr;
  const Engine::Vector3 hunterAt = hunter ? hunter->GetNode().Position() : Engine::Vector3();
  const float danger = hunter ? hunter->pursueDistance + 1.0f : 0.0f;
  const bool chased = hunter && hunter->Mode() == Pursuer::MovementMode::Pursue;
  if (hunter && !view.wait && chased) {
    Engine::Vector3 away = view.player - hunterAt;
    away.y = 0;
    if (away.SqrMagnitude() < 1e-6f) away = Engine::Vector3::Right();
    view.target = view.player + away.Normalized() * 4.0f;
    pilot.Steer(view, joystick.TryGet());
    return;
  }
  float best = std::numeric_limits<float>::infinity();
  bool bestSafe = false;
  for (int i = 0; i < Digging::DiggingSpots::GetDiggingSpotCount(); ++i) {
    const Engine::Vector3 spot = Digging::DiggingSpots::GetDiggingSpot(i)->GetNode().Position();
    const float d = Engine::Vector3::Distance(spot, view.player);
    const bool safe = !hunter || (Engine::Vector3::Distance(spot, hunterAt) >= danger &&
                                  Engine::Vector3::Distance(spot, hunter->TargetPosition()) >= danger);
    if ((safe && !bestSafe) || (safe == bestSafe && d < best)) {
      best = d;
      bestSafe = safe;
      view.target = spot;
    }
  }
  pilot.Steer(view, joystick.TryGet());
}

void AutoplaySession::SteerByStyle(const Corvane::Players::PlayerMovement& player) {
  const PilotMove move = style->Move(CurrentLevel(), levelSeconds);
  if (move.pressHint && TapFinger::Tappable(hintButton.TryGet())) {
    pilot.Lift();
    Tap(hintButton.TryGet());
    return;
  }
  AutopilotView view;
  view.player = player.GetNode().Position();
  if (move.direction) view.target = view.player + *move.direction * 4.0f;
  pilot.Steer(view, joystick.TryGet());
}

const StatUpgradeButton* AutoplaySession::StyleUpgrade() const {
  ShopOffer offer;
  offer.coins = GameData::PlayerTreasure::GetCoinCount();
  for (size_t i = 0; i < upgrades.size(); ++i)
    if (const StatUpgradeButton* button = upgrades[i].TryGet()) offer.costs[i] = button->Cost();
  offer.levels = {Digging::DiggingLevelProgress::GetDiggingPowerLevel(), EnergyLevel::CurrentEnergyLevel(),
                  OfflineReward::Level()};
  offer.ending = left.end;
  offer.caught = left.caught;
  const std::optional<int> pick = style->NextUpgrade(offer);
  if (!pick || *pick < 0 || *pick >= static_cast<int>(upgrades.size())) return nullptr;
  const StatUpgradeButton* button = upgrades[static_cast<size_t>(*pick)].TryGet();
  return button && offer.coins >= button->Cost() ? button : nullptr;
}

// The chase that ends in a catch: when it began, and whether the character was digging.
void AutoplaySession::WatchChase() {
  const Pursuer* hunter = pursuer.TryGet();
  if (!hunter || !hunter->GetNode().IsActiveInHierarchy()) return;
  const bool now = hunter->Mode() == Pursuer::MovementMode::Pursue;
  if (now && !chasing) chaseStart = levelSeconds;
  chasing = now;
  if (hunter->Struck() && !caughtSeen) {
    caughtSeen = true;
    // The strike drains the energy, which may end the dig within the same frame.
    caughtDigging = diggingLastFrame || (digging && digging->IsDigging());
    catchWarning = static_cast<float>(levelSeconds - chaseStart);
  }
  diggingLastFrame = digging && digging->IsDigging();
}

bool AutoplaySession::AfterFrame() {
  ++frames;
  if (phase == Phase::Playing && timeUsed < 0) {
    levelSeconds += Engine::Time::DeltaTime();
    WatchChase();
    if (!endReason.empty()) timeUsed = static_cast<float>(levelSeconds);
  }
  if (phase == Phase::Left) return !finger.IsDown() && !timer;  // continue went through: the level is gone
  if (phase == Phase::Shopping) return phaseFrames > MaxFramesOnScreens;
  if (phase == Phase::Welcome) return false;  // the end screen comes after the window
  if (endReason.empty()) return false;
  ++framesSinceEnd;
  const bool over = TreasureSettled() || framesSinceEnd >= MaxFramesAfterEnd;
  if (over && throughEndScreen) {
    left = Result();  // the level as played; the end screen adds the wallet and the upgrades
    phase = Phase::Shopping;
    phaseFrames = 0;
    return false;
  }
  return over;
}

LevelResult AutoplaySession::Result() const {
  if (phase == Phase::Left) return left;
  LevelResult result;
  result.level = levelNumber;
  result.end = endReason;
  result.spotsTotal = spotsTotal;
  result.spotsDug = spotsTotal - Digging::DiggingSpots::GetDiggingSpotCount();
  result.coins = GameData::PlayerTreasure::GetCoinCount();
  result.lifetimeCoins = GameData::PlayerTreasure::GetLifetimeCoinCount();
  result.islandLevel = Digging::DiggingLevelProgress::CurrentDiggingLevel();
  result.power = Digging::DiggingLevelProgress::CurrentDiggingPower();
  result.energyMax = EnergyLevel::MaxEnergy();
  if (auto* t = timer.TryGet()) result.timeRemaining = t->GetRemainingTime();
  result.frames = frames;
  result.night = DayTimeLighting::IsNight;
  if (auto* p = pursuer.TryGet()) result.caught = p->Struck();
  result.offlineClaimed = offlineClaimed;
  result.dailyClaimed = dailyClaimed;
  result.upgradePower = Digging::DiggingLevelProgress::GetDiggingPowerLevel();
  result.upgradeEnergy = EnergyLevel::CurrentEnergyLevel();
  result.upgradeOffline = OfflineReward::Level();
  result.timeUsed = timeUsed < 0 ? static_cast<float>(levelSeconds) : timeUsed;
  result.islandSeed = islandSeed;
  result.caughtDigging = caughtDigging;
  result.catchWarning = catchWarning;
  return result;
}

std::optional<LevelResult> AutoplaySession::PlayLevel(Engine::HeadlessHost& host, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    BeforeFrame();
    host.Frame();
    if (AfterFrame()) {
      // The finger comes off before whatever follows (a reload, the next level): lifted only in
      // the next level, its release and the next press would land in one frame, and the new
      // level's joystick would never see the press.
      pilot.Lift();
      return Result();
    }
  }
  return std::nullopt;
}

}  // namespace Delvon::Scenes

/*
 * Checks rules that should hold through a whole play session by comparing snapshots of game and
 * engine counters. The Take functions read the global state; the checks work only on the sample
 * they are given and on remembered values, and return the first broken rule as text, or nothing
 * when all hold. Frames are compared with earlier frames, scene unloads with the first unload, and
 * the quit check mostly with zero. BeginLevel has to be called at each new level, or its fresh
 * spots would count as a rise.
 */
#include "scenes/GameInvariants.h"

#include "engine/core/FrameTask.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Format.h"
#include "engine/tween/Tween.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpots.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "input/JoystickMovement.h"
#include "ui/screens/StatUpgradeButton.h"

namespace Delvon::Scenes {

FrameSample FrameSample::Take() {
  FrameSample sample;
  sample.coins = GameData::PlayerTreasure::GetCoinCount();
  sample.lifetimeCoins = GameData::PlayerTreasure::GetLifetimeCoinCount();
  sample.energy = EnergyLevel::CurrentEnergy();
  sample.liveSpots = Digging::DiggingSpots::GetDiggingSpotCount();
  return sample;
}

LeftoverSample LeftoverSample::Take() {
  using Engine::Phase;
  using Engine::Runtime;
  LeftoverSample sample;
  sample.liveNodes = Engine::Node::LiveCount();
  sample.liveSpots = Digging::DiggingSpots::GetDiggingSpotCount();
  sample.frameTasks = Engine::TaskScheduler::Count();
  sample.tweens = Engine::Tweens::Count();
  // The names are the keys by which two samples are matched, so each must be unique and stay the
  // same between samples. An event added here is covered by both the unload check and the quit
  // check.
  sample.subscribers = {
      {"PlayerTreasure::coinCountChanged", GameData::PlayerTreasure::coinCountChanged.SubscriberCount()},
      {"EnergyLevel::OutOfEnergy", EnergyLevel::OutOfEnergy.SubscriberCount()},
      {"EnergyLevel::EnergyRestored", EnergyLevel::EnergyRestored.SubscriberCount()},
      {"StatUpgradeButton::refreshAll", StatUpgradeButton::refreshAll.SubscriberCount()},
      {"JoystickMovement::PressPointer", JoystickMovement::PressPointer.SubscriberCount()},
      {"JoystickMovement::DragPointer", JoystickMovement::DragPointer.SubscriberCount()},
      {"JoystickMovement::LiftPointer", JoystickMovement::LiftPointer.SubscriberCount()},
      {"DayTimeLighting::LightingChange", DayTimeLighting::LightingChange().SubscriberCount()},
      {"DiggingSpot::DiggingSpotSpawned", Digging::DiggingSpot::DiggingSpotSpawned().SubscriberCount()},
      {"SceneManager::SceneLoaded", Engine::SceneManager::SceneLoaded().SubscriberCount()},
      {"SceneManager::SceneUnloaded", Engine::SceneManager::SceneUnloaded().SubscriberCount()},
      {"Runtime input phase", Runtime::PhaseEvent(Phase::Input).SubscriberCount()},
      {"Runtime physics phase", Runtime::PhaseEvent(Phase::Physics).SubscriberCount()},
      {"Runtime tweens phase", Runtime::PhaseEvent(Phase::Tweens).SubscriberCount()},
      {"Runtime GUI phase", Runtime::PhaseEvent(Phase::Gui).SubscriberCount()},
      {"Runtime render phase", Runtime::PhaseEvent(Phase::Render).SubscriberCount()},
  };
  return sample;
}

namespace {

// The first event with more subscribers in `now` than in `first`, in words.
std::optional<std::string> MoreSubscribers(const LeftoverSample& now, const LeftoverSample& first,
                                           const char* when) {
  for (const auto& [name, count] : now.subscribers) {
    // An event that is missing from the first sample counts as 0, so a single subscriber to it is
    // reported.
    std::size_t before = 0;
    for (const auto& [firstName, firstCount] : first.subscribers)
      if (firstName == name) before = firstCount;
    // Only growth is a failure: with 2 subscribers at the first unload, 3 now is reported, while 2
    // or 1 passes.
    if (count > before)
      return Engine::Format("{0} has {1} subscribers {2}, {3} after the first scene unload", name,
                            count, when, before);
  }
  return std::nullopt;
}

}  // namespace

// Stops at the first broken rule, and a remembered value moves on only after its own check has
// passed. If lifetime coins fall from 80 to 50, the 80 is kept, so the next frame at 50 is
// reported as well.
std::optional<std::string> GameInvariants::AfterFrame(const FrameSample& s) {
  if (s.coins < 0) return Engine::Format("coins below 0 ({0})", s.coins);
  if (s.lifetimeCoins < s.coins)
    return Engine::Format("lifetime coins ({0}) below coins ({1})", s.lifetimeCoins, s.coins);
  if (lifetimeCoins && s.lifetimeCoins < *lifetimeCoins)
    return Engine::Format("lifetime coins fell from {0} to {1}", *lifetimeCoins, s.lifetimeCoins);
  lifetimeCoins = s.lifetimeCoins;
  // Written as a negated comparison so that NaN fails too; a plain test for energy below 0 would
  // let it through.
  if (!(s.energy >= 0)) return Engine::Format("energy below 0 ({0})", s.energy);
  // The count may fall but not climb back: after 5 and then 4 the remembered value is 4, so a
  // return to 5 is reported.
  if (liveSpots && s.liveSpots > *liveSpots)
    return Engine::Format("live spots rose from {0} to {1} within a level", *liveSpots, s.liveSpots);
  liveSpots = s.liveSpots;
  return std::nullopt;
}

// Forgets the spot count only; lifetime coins must not fall from one level to the next either, so
// that value is kept.
void GameInvariants::BeginLevel() { liveSpots.reset(); }

std::optional<std::string> GameInvariants::AtSceneUnload(const LeftoverSample& s) {
  // Tested before the baseline is stored, so a first unload that leaves spots behind is reported
  // and not taken as the measure for later ones.
  if (s.liveSpots != 0)
    return Engine::Format("{0} spots still listed after their scene was unloaded", s.liveSpots);
  // The first unload to get this far becomes the baseline and passes. It is never replaced, so
  // slow growth adds up against it: with 100 nodes at first, a later 101 is reported even if the
  // unload before it also had 101.
  if (!firstUnload) {
    firstUnload = s;
    return std::nullopt;
  }
  if (s.liveNodes > firstUnload->liveNodes)
    return Engine::Format("{0} nodes alive after a scene unload, {1} after the first", s.liveNodes,
                          firstUnload->liveNodes);
  if (s.frameTasks > firstUnload->frameTasks)
    return Engine::Format("{0} frame tasks running after a scene unload, {1} after the first",
                          s.frameTasks, firstUnload->frameTasks);
  if (s.tweens > firstUnload->tweens)
    return Engine::Format("{0} tweens playing after a scene unload, {1} after the first", s.tweens,
                          firstUnload->tweens);
  return MoreSubscribers(s, *firstUnload, "after a scene unload");
}

// Nodes, frame tasks and tweens must be down to zero, but subscribers are only held to the first
// unload's counts. If no unload was recorded there is nothing to compare them with, and that part
// is skipped.
std::optional<std::string> GameInvariants::AfterQuit(const LeftoverSample& s) {
  if (s.liveNodes != 0) return Engine::Format("{0} nodes alive after the app quit", s.liveNodes);
  if (s.frameTasks != 0)
    return Engine::Format("{0} frame tasks running after the app quit", s.frameTasks);
  if (s.tweens != 0) return Engine::Format("{0} tweens playing after the app quit", s.tweens);
  if (firstUnload) return MoreSubscribers(s, *firstUnload, "after the app quit");
  return std::nullopt;
}

}  // namespace Delvon::Scenes

#include "scenes/GameInvariants.h"

#include "engine/core/FrameTask.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Format.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "input/JoystickMovement.h"

namespace Delvon::Scenes {

FrameSample FrameSample::Take() {
  FrameSample sample;
  sample.coins = GameData::PlayerTreasure::GetCoinCount();
  sample.lifetimeCoins = GameData::PlayerTreasure::GetLifetimeCoinCount();
  sample.energy = EnergyLevel::CurrentEnergy();
  sample.liveSpots = Digging::DiggingSpots::GetDiggingSpotCount();
  return sample;
}

LevelStartSample LevelStartSample::Take() {
  using Engine::Phase;
  using Engine::Runtime;
  LevelStartSample sample;
  sample.frameTasks = Engine::TaskScheduler::Count();
  sample.subscribers = {
      {"PlayerTreasure::coinCountChanged", GameData::PlayerTreasure::coinCountChanged.SubscriberCount()},
      {"EnergyLevel::OutOfEnergy", EnergyLevel::OutOfEnergy.SubscriberCount()},
      {"EnergyLevel::EnergyRestored", EnergyLevel::EnergyRestored.SubscriberCount()},
      {"JoystickMovement::PressPointer", JoystickMovement::PressPointer.SubscriberCount()},
      {"JoystickMovement::DragPointer", JoystickMovement::DragPointer.SubscriberCount()},
      {"JoystickMovement::LiftPointer", JoystickMovement::LiftPointer.SubscriberCount()},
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

UnloadSample UnloadSample::Take() {
  UnloadSample sample;
  sample.liveNodes = Engine::Node::LiveCount();
  sample.liveSpots = Digging::DiggingSpots::GetDiggingSpotCount();
  return sample;
}

std::optional<std::string> GameInvariants::AfterFrame(const FrameSample& s) {
  if (s.coins < 0) return Engine::Format("coins below 0 ({0})", s.coins);
  if (s.lifetimeCoins < s.coins)
    return Engine::Format("lifetime coins ({0}) below coins ({1})", s.lifetimeCoins, s.coins);
  if (lifetimeCoins && s.lifetimeCoins < *lifetimeCoins)
    return Engine::Format("lifetime coins fell from {0} to {1}", *lifetimeCoins, s.lifetimeCoins);
  lifetimeCoins = s.lifetimeCoins;
  if (!(s.energy >= 0)) return Engine::Format("energy below 0 ({0})", s.energy);
  if (liveSpots && s.liveSpots > *liveSpots)
    return Engine::Format("live spots rose from {0} to {1} within a level", *liveSpots, s.liveSpots);
  liveSpots = s.liveSpots;
  return std::nullopt;
}

void GameInvariants::BeginLevel() { liveSpots.reset(); }

std::optional<std::string> GameInvariants::AtLevelStart(const LevelStartSample& s) {
  if (!firstLevelStart) {
    firstLevelStart = s;
    return std::nullopt;
  }
  if (s.frameTasks != firstLevelStart->frameTasks)
    return Engine::Format("{0} frame tasks running at a level's start, {1} at the first level's",
                          s.frameTasks, firstLevelStart->frameTasks);
  for (const auto& [name, count] : s.subscribers) {
    std::size_t first = 0;
    for (const auto& [firstName, firstCount] : firstLevelStart->subscribers)
      if (firstName == name) first = firstCount;
    if (count != first)
      return Engine::Format("{0} has {1} subscribers at a level's start, {2} at the first level's",
                            name, count, first);
  }
  return std::nullopt;
}

std::optional<std::string> GameInvariants::AtSceneUnload(const UnloadSample& s) {
  if (s.liveSpots != 0)
    return Engine::Format("{0} spots still listed after their scene was unloaded", s.liveSpots);
  if (!firstUnloadNodes) firstUnloadNodes = s.liveNodes;
  if (s.liveNodes > *firstUnloadNodes)
    return Engine::Format("{0} nodes alive after a scene unload, {1} after the first",
                          s.liveNodes, *firstUnloadNodes);
  return std::nullopt;
}

std::optional<std::string> GameInvariants::AfterQuit(std::size_t liveNodes) {
  if (liveNodes != 0) return Engine::Format("{0} nodes alive after the app quit", liveNodes);
  return std::nullopt;
}

}  // namespace Delvon::Scenes

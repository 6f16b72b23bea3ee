#include "scenes/AutoplaySession.h"

#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/math/Format.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpots.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "game/treasures/TreasureFountain.h"
#include "game/treasures/TreasureGenerator.h"
#include "input/JoystickMovement.h"
#include "player/PlayerMovement.h"
#include "player/Pursuer.h"
#include "scenes/LevelScene.h"

namespace Delvon::Scenes {
namespace {

// Treasure still flying when a level ends is waited for, but not forever.
constexpr int MaxFramesAfterEnd = 60 * 15;

}  // namespace

bool AutoplaySession::TreasureSettled() const {
  const auto* g = generator.TryGet();
  const auto* f = fountain.TryGet();
  return (!g || g->PendingValues().empty()) && (!f || f->SprayCount() == 0);
}

std::string LevelResult::ToJson() const {
  return Engine::Format(
      "{{\"level\":{0},\"end\":\"{1}\",\"spots_dug\":{2},\"spots_total\":{3},\"coins\":{4},"
      "\"lifetime_coins\":{5},\"island_level\":{6},\"power\":{7},\"energy_max\":{8},"
      "\"time_remaining\":{9},\"frames\":{10},\"night\":{11},\"caught\":{12}}}",
      level, end, spotsDug, spotsTotal, coins, lifetimeCoins, islandLevel, power, energyMax,
      timeRemaining, frames, night ? "true" : "false", caught ? "true" : "false");
}

void AutoplaySession::Attach() {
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
  if (endReason.empty()) endReason = reason;
}

void AutoplaySession::BeforeFrame() {
  auto* player = movement.TryGet();
  if (!endReason.empty() || !player) {
    pilot.Lift();
    return;
  }
  AutopilotView view;
  view.player = player->GetNode().Position();
  view.wait = digging && digging->IsDigging();
  // By night it keeps clear of the pursuer as a careful player would: it runs from a chase and
  // digs only spots the pursuer is neither near nor heading for (the nearest spot when every
  // one is).
  const Pursuer* hunter = pursuer.TryGet();
  if (hunter && !hunter->GetNode().IsActiveInHierarchy()) hunter = nullptr;
  const Engine::Vector3 hunterAt = hunter ? hunter->GetNode().Position() : Engine::Vector3();
  const float danger = hunter ? hunter->pursueDistance + 2.0f : 0.0f;
  if (hunter && !view.wait && Engine::Vector3::Distance(hunterAt, view.player) < danger) {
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

bool AutoplaySession::AfterFrame() {
  ++frames;
  if (endReason.empty()) return false;
  ++framesSinceEnd;
  return TreasureSettled() || framesSinceEnd >= MaxFramesAfterEnd;
}

LevelResult AutoplaySession::Result() const {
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
  return result;
}

std::optional<LevelResult> AutoplaySession::PlayLevel(Engine::HeadlessHost& host, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    BeforeFrame();
    host.Frame();
    if (AfterFrame()) return Result();
  }
  return std::nullopt;
}

}  // namespace Delvon::Scenes

/*
 * Carries each spray as an entry in the `sprays` queue, worked on by coroutine tasks.
 * TreasureSpray adds the entry and starts SprayTask, which hands one trajectory at a time to
 * ShootBall, waits, then starts a Suction task for each piece. References move from `pool` to
 * `activeballs` and back, while the spray keeps its own list for the suction. Both tasks finish by
 * calling ReportCollectedSprays, and OnDisabled settles the whole queue itself after stopping the
 * tasks.
 */
#include "game/treasures/TreasureFountain.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace Delvon::Treasures {

Engine::Node& TreasureFountain::Attached() const {
  return attachedTransform ? *attachedTransform : GetNode();
}

Engine::Vector3 TreasureFountain::EndPosition() const {
  return endPositions ? endPositions->Position() : Attached().Position();
}

TreasureObject* TreasureFountain::NewPiece() const {
  if (!protoBall.IsSet()) return nullptr;
  return protoBall.Instantiate(Attached().Position(), Engine::Random::Rotation());
}

void TreasureFountain::OnCreated() {
  for (int i = 0; i < amount; ++i) {
    TreasureObject* piece = NewPiece();
    // Without a template no copy can succeed, so the pool stays short; ShootBall tries NewPiece
    // again when it runs dry.
    if (!piece) break;
    piece->GetNode().SetActive(false);
    pool.push_back(piece);
  }
}

void TreasureFountain::OnUpdate() {
  for (const auto& ref : activeballs)
    if (TreasureObject* piece = ref.TryGet()) piece->ApplyGravity(customGravity);
}

void TreasureFountain::OnDisabled() {
  StopAllTasks();
  // Loops over a copy because ReturnToPool erases from `activeballs`, which would invalidate the
  // iterators of a loop over the original.
  for (const auto& piece : std::vector(activeballs)) ReturnToPool(piece);
  for (Spray& spray : sprays) {
    // With the tasks stopped nothing else would complete these sprays, so both halves of
    // Collected() are forced, even for a spray with trajectories still to shoot.
    spray.suctionStarted = true;
    spray.piecesIn = spray.pieces.size();
  }
  ReportCollectedSprays(false);
}

std::vector<Engine::Vector3> TreasureFountain::CreateTrajectories() const {
  const Engine::Node& fountain = Attached();
  const Engine::Vector3 origin = fountain.Position();
  const Engine::Vector3 up = fountain.Up();
  std::vector<Engine::Vector3> trajectories;
  trajectories.reserve(static_cast<size_t>(std::max(amount, 0)));
  for (int i = 0; i < amount; ++i) {
    const Engine::Vector2 circle = Engine::Random::InsideUnitCircle();
    const Engine::Vector3 offset(circle.x, 0, circle.y);
    // The origin cancels out and leaves the reversed offset: a circle point (0.6, 0.8) gives the
    // axis (-0.6, 0, -0.8).
    const Engine::Vector3 axis = (origin - (origin + offset)).Normalized();
    // An `angle` of 60 gives tilts from 0 to 30 degrees.
    const float tilt = Engine::Random::Range(0.0f, angle * 0.5f);
    trajectories.push_back(Engine::Quaternion::AngleAxis(tilt, axis) * up);
  }
  return trajectories;
}

void TreasureFountain::TreasureSpray(Engine::Vector3 startPosition, int customAmount) {
  if (customAmount > 0) amount = customAmount;
  Spray& spray = sprays.emplace_back();
  spray.id = ++lastSprayId;
  spray.startPosition = startPosition;
  spray.shootTime = Engine::Time::GameTime();
  // A copy of its own, because a later spray may change `amount` while this one is still shooting
  // at its own interval.
  spray.amount = amount;
  if (!IsActiveAndEnabled()) {
    // With no pieces, Collected() compares 0 >= 0, so this flag alone completes the spray.
    spray.suctionStarted = true;
    ReportCollectedSprays(false);
    return;
  }
  spray.trajectories = CreateTrajectories();
  StartTask(SprayTask(spray.id));
}

TreasureFountain::Spray* TreasureFountain::FindSpray(uint64_t id) {
  for (Spray& spray : sprays)
    if (spray.id == id) return &spray;
  return nullptr;
}

void TreasureFountain::ShootBall(Spray& spray, Engine::Vector3 trajectory) {
  TreasureObject* piece = nullptr;
  // References whose piece no longer exists are dropped on the way, until a live one turns up or
  // the pool is empty.
  while (!piece && !pool.empty()) {
    piece = pool.back().TryGet();
    pool.pop_back();
  }
  if (!piece) piece = NewPiece();
  // SprayTask has already used up the trajectory, so a failed copy makes the spray smaller instead
  // of stalling it.
  if (!piece) return;
  piece->GetNode().SetPosition(spray.startPosition);
  piece->GetNode().SetActive(true);
  // Must come before the impulse, or speed left from an earlier flight would add to the new shot.
  piece->StopMotion();
  piece->AddImpulse(trajectory * force);
  activeballs.push_back(piece);
  spray.pieces.push_back(piece);
}

void TreasureFountain::ReturnToPool(Engine::Ref<TreasureObject> ref) {
  std::erase(activeballs, ref);
  if (TreasureObject* piece = ref.TryGet()) {
    // Only a piece that still exists goes back to the pool; a dead reference is just taken off the
    // active list.
    piece->GetNode().SetActive(false);
    pool.push_back(ref);
  }
}

// Stops at the first unfinished spray. If the second spray is in before the first, nothing happens
// until the first completes; then one call reports both, with one event each.
void TreasureFountain::ReportCollectedSprays(bool playHaptics) {
  // Taken off the queue before the event: a listener may start the next spray.
  while (!sprays.empty() && sprays.front().Collected()) {
    sprays.pop_front();
    if (playHaptics) Engine::Haptics::PlayPreset(haptic);
    TreasureCollected.Invoke();
  }
}

// Both tasks hold their spray by id and look it up after every wait: a spray can be reported
// (and dropped) while they sleep.
Engine::FrameTask TreasureFountain::SprayTask(uint64_t sprayId) {
  for (;;) {
    Spray* spray = FindSpray(sprayId);
    if (!spray) co_return;
    // An `amount` of 0 or less leaves no trajectories, so the loop ends here before the division
    // by `amount` below.
    if (spray->trajectories.empty()) break;
    const float now = Engine::Time::GameTime();
    if (now >= spray->shootTime) {
      // Counted from the actual shot, not the planned one, so a slow frame delays the rest instead
      // of causing a burst. A `duration` of 2 with 10 pieces waits 0.2 seconds.
      spray->shootTime = now + duration / static_cast<float>(spray->amount);
      const Engine::Vector3 trajectory = spray->trajectories.back();
      spray->trajectories.pop_back();
      ShootBall(*spray, trajectory);
    }
    co_await Engine::NextFrame{};
  }
  co_await Engine::WaitSeconds{endTime};
  Spray* spray = FindSpray(sprayId);
  if (!spray) co_return;
  // Suction tasks run their first step at once and may finish there; the spray counts as
  // sucked in only once all of them are going, so it cannot be reported halfway.
  const std::vector<Engine::Ref<TreasureObject>> pieces = spray->pieces;
  for (const auto& piece : pieces) StartTask(Suction(sprayId, piece));
  if ((spray = FindSpray(sprayId))) spray->suctionStarted = true;
  // Covers a spray without pieces, or one whose suctions all finished in their first step: no
  // later Suction would report it.
  ReportCollectedSprays(true);
}

Engine::FrameTask TreasureFountain::Suction(uint64_t sprayId, Engine::Ref<TreasureObject> piece) {
  const float start = Engine::Time::GameTime();
  Engine::Vector3 from;
  if (TreasureObject* p = piece.TryGet()) from = p->GetTransform().Position();
  // A `recallTime` of 0 skips the loop, and with it the division, and the piece goes straight to
  // the pool.
  while (Engine::Time::GameTime() < start + recallTime) {
    TreasureObject* p = piece.TryGet();
    if (!p) break;
    const float t = (Engine::Time::GameTime() - start) / recallTime;
    // The target is read anew each frame, so a moving end node is followed, while `from` stays
    // fixed.
    p->GetTransform().SetPosition(Engine::Vector3::Lerp(from, EndPosition(), t));
    co_await Engine::NextFrame{};
  }
  ReturnToPool(piece);
  // Counted even if the piece vanished on the way; otherwise this spray would hold up the queue
  // for good.
  if (Spray* spray = FindSpray(sprayId)) ++spray->piecesIn;
  ReportCollectedSprays(true);
}

}  // namespace Delvon::Treasures

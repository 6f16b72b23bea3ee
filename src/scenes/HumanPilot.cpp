#include "scenes/HumanPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "scenes/LevelScene.h"

namespace Delvon::Scenes {
namespace {

using Engine::Vector3;

// Sights waiting for the reaction time; a screen that holds the game (time standing still)
// must not pile them up for ever.
constexpr size_t MaxQueuedSights = 600;
constexpr double SearchStep = 0.4;         // seconds between hot-and-cold judgements
constexpr double SteadyBeforeTurn = 1.6;   // rings unchanged this long: turn aside
constexpr double ExploreTurnEvery = 1.2;   // seconds between choices of where to explore
constexpr double FleeAfterLosingSight = 1.0;
constexpr double ThreatMemory = 6.0;       // seconds a seen pursuer keeps spots near it unsafe
constexpr float ThreatRadius = 4.5f;
constexpr float CloseQuarters = 2.5f;      // a pursuer this near is fled even before it gives chase
constexpr float VisitedRadius = 3.0f;      // ground walked near enough to have lit the rings
constexpr float CellSize = 2.0f;           // of the memory of visited ground
constexpr double LeadLifetime = 25.0;      // a trail remembered this long at most
constexpr float LeadReached = 1.0f;
constexpr float BeyondEdge = 4.0f;         // how far past the screen's edge a trail is followed
constexpr double HintPressGap = 1.5;       // one press at a time, whatever the delayed sight says
constexpr double SettledAfter = 0.3;       // a trail's head this long still has reached its spot
constexpr double SearchBeforeHint = 6.0;   // searching the rings this long (past the patience)

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

Vector3 FlatDirection(Vector3 from, Vector3 to, Vector3 fallback) {
  const Vector3 d = Flat(to - from);
  return d.SqrMagnitude() > 1e-6f ? d.Normalized() : fallback;
}

}  // namespace

HumanTraits HumanTraits::Draw(uint32_t seed) {
  std::mt19937 random(seed ^ 0x5bd1e995u);
  auto uniform = [&random](float low, float high) {
    return low + (high - low) * static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
  };
  HumanTraits traits;
  traits.reaction = uniform(0.2f, 0.32f);
  traits.aimError = uniform(4.0f, 12.0f);
  traits.patience = uniform(1.5f, 5.0f);
  traits.nerve = uniform(5.0f, 7.5f);
  return traits;
}

HumanPilot::HumanPilot(uint32_t seed) : traits(HumanTraits::Draw(seed)), random(seed) {}

float HumanPilot::Uniform() { return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f); }

float HumanPilot::Normal() {
  // Box and Muller, from two of the player's own draws.
  const float u = std::max(Uniform(), 1e-7f);
  const float v = Uniform();
  return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * Engine::Mathf::Pi * v);
}

Vector3 HumanPilot::Turned(Vector3 direction, float degrees) {
  const float a = degrees * Engine::Mathf::Deg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {direction.x * c - direction.z * s, 0, direction.x * s + direction.z * c};
}

void HumanPilot::LevelStarted() {
  seenQueue.clear();
  lastMove = {};
  heading = Turned({0, 0, 1}, Uniform() * 360.0f);
  nextTurn = 0;
  lastRingLevel = 0;
  nextSearchStep = 0;
  ringsSteady = 0;
  lostSince = -1;
  searchSince = -1;
  threat.reset();
  threatSeenAt = -1e9;
  threatChasing = false;
  wasDigging = false;
  digs.clear();
  leads.clear();
  trailsFlying = false;
  hintPressedAt = -1e9;
  aimError = aimErrorGoal = 0;
  nextAimChange = lastAimTime = 0;
  visited.clear();
  lastMarked.reset();
  visitStart.reset();
}

std::optional<Sight> HumanPilot::See(Sight now) {
  seenQueue.push_back(std::move(now));
  if (seenQueue.size() > MaxQueuedSights) seenQueue.pop_front();
  const double due = seenQueue.back().time - traits.reaction;
  std::optional<Sight> seen;
  while (!seenQueue.empty() && seenQueue.front().time <= due) {
    seen = std::move(seenQueue.front());
    seenQueue.pop_front();
  }
  return seen;
}

PilotMove HumanPilot::Move(const LevelRig& level, double time) {
  if (std::optional<Sight> seen = See(LookAtScreen(level, time))) {
    lastMove = Decide(*seen);
    return lastMove;
  }
  PilotMove held = lastMove;  // nothing new has come due: the finger stays as it was
  held.pressHint = false;
  return held;
}

bool HumanPilot::Visited(Vector3 point) const {
  const auto x = static_cast<int64_t>(std::floor(point.x / CellSize));
  const auto z = static_cast<int64_t>(std::floor(point.z / CellSize));
  return visited.count((x << 32) ^ (z & 0xffffffff)) != 0;
}

void HumanPilot::MarkVisited(Vector3 point) {
  if (lastMarked == point) return;  // standing still (digging, waiting): the same cells
  lastMarked = point;
  const int reach = static_cast<int>(std::ceil(VisitedRadius / CellSize));
  const auto cx = static_cast<int64_t>(std::floor(point.x / CellSize));
  const auto cz = static_cast<int64_t>(std::floor(point.z / CellSize));
  for (int64_t dx = -reach; dx <= reach; ++dx)
    for (int64_t dz = -reach; dz <= reach; ++dz) {
      const float wx = (static_cast<float>(cx + dx) + 0.5f) * CellSize - point.x;
      const float wz = (static_cast<float>(cz + dz) + 0.5f) * CellSize - point.z;
      if (wx * wx + wz * wz <= VisitedRadius * VisitedRadius)
        visited.insert(((cx + dx) << 32) ^ ((cz + dz) & 0xffffffff));
    }
}

void HumanPilot::Remember(const Sight& seen) {
  MarkVisited(seen.player);
  if (seen.pursuer) {
    threat = seen.pursuer;
    threatSeenAt = seen.time;
    threatChasing = seen.pursuerChasing;
  }
  if (seen.digging && !wasDigging) {
    digs.push_back(seen.player);
    for (std::optional<Lead>& lead : leads)
      if (lead && Vector3::Distance(Flat(lead->at), Flat(seen.player)) < 2.5f) lead.reset();
  }
  wasDigging = seen.digging;

  bool anyTrail = false;
  if (leads.size() < seen.trails.size()) leads.resize(seen.trails.size());
  for (size_t i = 0; i < seen.trails.size(); ++i) {
    std::optional<Lead>& lead = leads[i];
    if (const std::optional<Vector3>& head = seen.trails[i]) {
      anyTrail = true;
      if (!lead) {
        lead = Lead{.from = seen.player, .at = *head, .seenAt = seen.time};
        continue;
      }
      const double dt = seen.time - lead->seenAt;
      lead->still = Vector3::Distance(*head, lead->at) < 0.02f ? lead->still + dt : 0;
      lead->at = *head;
      lead->seenAt = seen.time;
      lead->left = false;
    } else if (lead && trailsFlying && lead->still <= 0 && seen.time - lead->seenAt < 0.2) {
      lead->left = true;  // it was moving when it went: it flew off the screen
    }
  }
  trailsFlying = anyTrail;
  for (std::optional<Lead>& lead : leads)
    if (lead && seen.time - lead->seenAt > LeadLifetime) lead.reset();
}

bool HumanPilot::NearThreat(Vector3 point, double time) const {
  return threat && time - threatSeenAt < ThreatMemory && Vector3::Distance(Flat(point), Flat(*threat)) < ThreatRadius;
}

std::optional<Vector3> HumanPilot::LeadTarget(const Sight& seen, bool settledOnly) {
  std::optional<Vector3> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::optional<Lead>& lead : leads) {
    if (!lead) continue;
    if (settledOnly && (lead->left || lead->still < SettledAfter)) continue;
    Vector3 target = Flat(lead->at);
    if (lead->left) target = target + FlatDirection(lead->from, lead->at, heading) * BeyondEdge;
    // Water where it seemed to go: the trail's last sight is the best guess.
    if (seen.OnScreen(target) && !seen.SeesLand(target)) target = Flat(lead->at);
    const float d = Vector3::Distance(target, Flat(seen.player));
    if (d < LeadReached && !trailsFlying) {
      lead.reset();  // nothing lights here: the trail's spot is not where it seemed
      continue;
    }
    if (NearThreat(target, seen.time)) continue;
    if (d < bestDistance) {
      bestDistance = d;
      best = target;
    }
  }
  return best;
}

Vector3 HumanPilot::Flee(const Sight& seen, Vector3 from) {
  const Vector3 away = FlatDirection(from, seen.player, heading);
  for (float turn : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 120.0f, -120.0f}) {
    const Vector3 d = Turned(away, turn);
    if (seen.SeesLand(seen.player + d * 2.5f)) return d;
  }
  return away;
}

Vector3 HumanPilot::Search(const Sight& seen) {
  const int level = seen.rings;
  if (seen.time >= nextSearchStep) {
    nextSearchStep = seen.time + SearchStep;
    if (level > lastRingLevel) {
      ringsSteady = 0;
    } else if (level < lastRingLevel) {
      heading = Turned(heading, 180.0f + (Uniform() - 0.5f) * 80.0f);  // it was behind
      ringsSteady = 0;
    } else if ((ringsSteady += SearchStep) >= SteadyBeforeTurn) {
      heading = Turned(heading, Uniform() < 0.5f ? 90.0f : -90.0f);
      ringsSteady = 0;
    }
    lastRingLevel = level;
  }
  if (!seen.SeesLand(seen.player + heading * 1.5f)) heading = Turned(heading, Uniform() < 0.5f ? 100.0f : -100.0f);
  return heading;
}

Vector3 HumanPilot::Explore(const Sight& seen) {
  const bool blocked = !seen.SeesLand(seen.player + heading * 1.5f);
  if (seen.time < nextTurn && !blocked) return heading;
  nextTurn = seen.time + ExploreTurnEvery;
  float bestScore = -std::numeric_limits<float>::infinity();
  Vector3 best = Turned(heading, 180.0f);
  const float offset = Uniform() * 22.5f;
  for (int k = 0; k < 16; ++k) {
    const Vector3 d = Turned({0, 0, 1}, offset + 22.5f * static_cast<float>(k));
    float score = 0;
    for (float step = 2.0f; step <= 10.0f; step += 2.0f) {
      const Vector3 p = seen.player + d * step;
      if (!seen.SeesLand(p)) {
        if (step <= 2.0f) score = -1000;
        break;
      }
      if (!Visited(p)) score += 1;
    }
    if (Vector3::Dot(d, heading) > 0.9f) score += 0.6f;  // a person keeps going
    score += Uniform() * 0.3f;
    if (score > bestScore) {
      bestScore = score;
      best = d;
    }
  }
  heading = best;
  return heading;
}

Vector3 HumanPilot::Aim(Vector3 direction, double time) {
  if (time >= nextAimChange) {
    aimErrorGoal = Normal() * traits.aimError;
    nextAimChange = time + 0.35 + Uniform() * 0.3;
  }
  const double dt = std::clamp(time - lastAimTime, 0.0, 0.3);
  lastAimTime = time;
  aimError += (aimErrorGoal - aimError) * dt / 0.3;
  return Turned(direction, static_cast<float>(aimError));
}

PilotMove HumanPilot::Decide(const Sight& seen) {
  Remember(seen);
  PilotMove move;
  const double t = seen.time;
  if (seen.digging) {  // the character cannot move; the finger rests
    lostSince = -1;
    lastRingLevel = 0;
    return move;
  }
  // A pursuer whose lantern brightens gives chase: it is run from within the player's nerve, as
  // is one right at hand; one glowing on its round is only kept away from (its spots wait).
  const auto menacing = [&](Vector3 at, bool chasing) {
    const float d = Vector3::Distance(Flat(at), Flat(seen.player));
    return d < traits.nerve && (chasing || d < CloseQuarters);
  };
  const bool fleeing = (seen.pursuer && menacing(*seen.pursuer, seen.pursuerChasing)) ||
                       (!seen.pursuer && threat && t - threatSeenAt < FleeAfterLosingSight &&
                        menacing(*threat, threatChasing));
  Vector3 direction = heading;
  bool lost = false, searching = false;
  if (fleeing) {
    direction = Flee(seen, *threat);
  } else if (seen.marker && !NearThreat(*seen.marker, t)) {
    direction = FlatDirection(seen.player, *seen.marker, heading);
  } else if (seen.found) {
    direction = heading;  // the dig starts at once
  } else if (const std::optional<Vector3> spot = LeadTarget(seen, true)) {
    direction = FlatDirection(seen.player, *spot, heading);  // a trail that ended: the spot is there
  } else if (seen.rings > 0) {
    direction = Search(seen);
    searching = true;
  } else if (const std::optional<Vector3> lead = LeadTarget(seen, false)) {
    direction = FlatDirection(seen.player, *lead, heading);
  } else {
    lost = true;
    direction = Explore(seen);
  }
  if (seen.rings == 0 && !seen.found) lastRingLevel = 0;
  // Lost for its patience, or searching the rings long past it, a person asks for the guides.
  // Running from the pursuer finds nothing: it stays lost meanwhile.
  if (lost && lostSince < 0) lostSince = t;
  if (!lost && !fleeing) lostSince = -1;
  if (searching && searchSince < 0) searchSince = t;
  if (!searching) searchSince = -1;
  const bool stuck = (lostSince >= 0 && t - lostSince >= traits.patience) ||
                     (searching && t - searchSince >= traits.patience + SearchBeforeHint);
  if (stuck && seen.hintReady && !trailsFlying && t - hintPressedAt > HintPressGap) {
    move.pressHint = true;
    hintPressedAt = t;
    leads.clear();
  }
  heading = direction;
  move.direction = Aim(direction, t);
  return move;
}

std::optional<int> HumanPilot::NextUpgrade(const ShopOffer& offer) {
  if (!visitStart) visitStart = offer.levels;
  const auto affordable = [&offer](int i) { return offer.coins >= offer.costs[static_cast<size_t>(i)]; };
  const int powerBought = offer.levels[0] - (*visitStart)[0];
  if (offer.ending == "time_up" && affordable(0)) return 0;
  if (offer.ending == "out_of_energy" && !offer.caught && affordable(1)) return 1;
  if (powerBought == 0 && affordable(0)) return 0;
  if (offer.coins >= 2 * offer.costs[2]) return 2;
  return std::nullopt;
}

}  // namespace Delvon::Scenes

#pragma once
// A pilot that plays as a person does, for measuring the game's balance: it knows only what the
// screen shows (HumanSight), acts on what it saw a reaction time ago, steers with some aim
// error, and buys upgrades by a simple policy. Each player's traits and every random choice come
// from its own seeded stream, never the game's random source, so it changes none of the game's
// draws and the same seed plays the same game.
//
// In a level, first what it saw longest ago comes due (about 0.25 s, the player's reaction),
// then, in this order:
// - while digging, it lets go of the joystick;
// - a pursuer seen giving chase (its lantern brightens) closer than the player's nerve, or one
//   right at hand, is fled, away from it and over land in view, and for a moment after it is lost
//   from sight; spots near where it was last seen are left alone for a while;
// - a hint marker in view is walked to (auto mode digs once within reach);
// - a guide trail seen to end on the screen (after HINT) is walked to: its spot is there;
// - lit rings start a hot-and-cold search: it keeps its heading while more rings light, turns
//   back when fewer do, and turns aside when nothing changes for a while;
// - a guide trail that flew off the screen is followed beyond the edge where it left; a trail
//   whose end proved empty, or lies near a dig, is forgotten;
// - lost (nothing of the above), it walks toward land in view it has not yet been near.
// It presses HINT, when the button is ready and no trail flies, once lost for its patience, or
// after searching lit rings for its patience and 6 s more.
//
// Buying, on the end screen, one upgrade at a time until it stops:
// - after running out of time with spots left, power, as many as it can afford;
// - after running out of energy (not caught), energy, as many as it can afford;
// - otherwise one power upgrade per visit, when affordable;
// - offline earnings last: only once the above buy nothing more, and only with coins to spare
//   (at least twice its price).
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <unordered_set>
#include <vector>

#include "scenes/HumanSight.h"
#include "scenes/PlayStyle.h"

namespace Delvon::Scenes {

// A player's make-up, drawn once from its seed.
struct HumanTraits {
  float reaction = 0.25f;     // seconds between seeing and acting
  float aimError = 8.0f;      // degrees, the spread of the joystick's direction
  float patience = 3.0f;      // seconds lost before pressing HINT
  float nerve = 6.0f;         // a seen pursuer closer than this is fled
  static HumanTraits Draw(uint32_t seed);
};

class HumanPilot : public PlayStyle {
 public:
  explicit HumanPilot(uint32_t seed);

  const HumanTraits& Traits() const { return traits; }

  void LevelStarted() override;
  PilotMove Move(const LevelRig& level, double time) override;
  std::optional<int> NextUpgrade(const ShopOffer& offer) override;

  // Decides from a sight (the one due after the reaction time); what Move does once it has
  // looked. Tests feed it sights of their own.
  PilotMove Decide(const Sight& seen);
  // Takes in what the screen shows now; returns the sight that has come due, if one has.
  std::optional<Sight> See(Sight now);

 private:
  struct Lead {  // what a guide trail showed
    Engine::Vector3 from;  // the character when the trail set off
    Engine::Vector3 at;    // where its head was last seen
    double seenAt = 0;
    double still = 0;      // seconds its head has not moved
    bool left = false;     // it flew off the screen
  };

  float Uniform();  // [0, 1)
  float Normal();  // standard normal
  Engine::Vector3 Aim(Engine::Vector3 direction, double time);
  Engine::Vector3 Flee(const Sight& seen, Engine::Vector3 from);
  void Remember(const Sight& seen);
  // Where a remembered trail leads (the nearest); only trails that ended on the screen with
  // `settledOnly`.
  std::optional<Engine::Vector3> LeadTarget(const Sight& seen, bool settledOnly);
  bool NearThreat(Engine::Vector3 point, double time) const;
  Engine::Vector3 Search(const Sight& seen);
  Engine::Vector3 Explore(const Sight& seen);
  bool Visited(Engine::Vector3 point) const;
  void MarkVisited(Engine::Vector3 point);
  static Engine::Vector3 Turned(Engine::Vector3 direction, float degrees);

  HumanTraits traits;
  std::mt19937 random;
  std::deque<Sight> seenQueue;
  PilotMove lastMove;

  // The level as remembered.
  Engine::Vector3 heading{0, 0, 1};
  double nextTurn = 0;       // the heading is chosen again then (exploring)
  int lastRingLevel = 0;     // rings (3 for found) at the last search step
  double nextSearchStep = 0;
  double ringsSteady = 0;    // seconds the rings stayed the same while searching
  double lostSince = -1;     // when it last had nothing to go by (-1: not lost)
  double searchSince = -1;   // when it began searching the lit rings (-1: not searching)
  std::optional<Engine::Vector3> threat;
  double threatSeenAt = -1e9;
  bool threatChasing = false;  // its lantern was bright when last seen
  bool wasDigging = false;
  std::vector<Engine::Vector3> digs;  // where its digs started
  std::vector<std::optional<Lead>> leads;
  bool trailsFlying = false;
  double aimError = 0, aimErrorGoal = 0, nextAimChange = 0, lastAimTime = 0;
  std::unordered_set<int64_t> visited;
  std::optional<Engine::Vector3> lastMarked;  // marking the same point again changes nothing

  double hintPressedAt = -1e9;

  // The upgrade levels when this end screen's visit began.
  std::optional<std::array<int, 3>> visitStart;
};

}  // namespace Delvon::Scenes

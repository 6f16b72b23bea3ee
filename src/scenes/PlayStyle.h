#pragma once
// A way of playing that the autoplay session can take in place of its own perfect one: it
// steers the character from what the level shows and chooses what the end screen buys. The
// session still answers the screens (the privacy gate, the rate pop-up, the welcome-back window,
// the end screen's buttons) and taps the HINT button when asked to.
#include <array>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"

namespace Delvon::Scenes {

struct LevelRig;

struct PilotMove {
  std::optional<Engine::Vector3> direction;  // along the ground; none lifts the finger
  bool pressHint = false;
};

// What the end screen offers, with what the level just played came to.
struct ShopOffer {
  int coins = 0;
  std::array<int, 3> costs{};   // power, energy, offline
  std::array<int, 3> levels{};  // upgrades bought so far, in the same order
  std::string ending;           // "all_dug", "time_up", "out_of_energy"
  bool caught = false;          // the night's pursuer ended the level
};

class PlayStyle {
 public:
  virtual ~PlayStyle() = default;
  // A new level has been attached (called before its first move).
  virtual void LevelStarted() = 0;
  // This frame's move in `level`, `time` seconds of play into it.
  virtual PilotMove Move(const LevelRig& level, double time) = 0;
  // The upgrade to buy next (0 power, 1 energy, 2 offline), or none to continue.
  virtual std::optional<int> NextUpgrade(const ShopOffer& offer) = 0;
};

}  // namespace Delvon::Scenes

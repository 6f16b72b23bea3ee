#pragma once
// The treasure generator turns every ended dig into coins: it works out what the spot was worth,
// has the fountain spray that many pieces from the generator's own position, and pays the value
// into the wallet once the fountain reports that spray collected.
//
// Value of a dig: GetTreasureValue() = ceiling(totalValueForLevel / spots at the generator's
// start), in floating point; a dig that ended below full progress (energy or time ran out) earns
// that share, rounded to the nearest integer with halves to even (0.25 of 10 earns 2). A spot
// pays only what it earned beyond its earlier payouts: a spot dug halfway, left, and dug again
// pays the second time only for the progress since, and its completion pays the rest of its
// value, so no spot ever pays more than its value. Each end of a dig (DiggingStateChanged(false))
// logs "Treasure SIZE {0}" with what it pays and starts the spray; when no spot is left it then
// fires AllTreasureCollected and raises the island level at once, before the coins come in.
//
// Sprays may overlap: every spray's value waits in a queue and the fountain reports its sprays
// in the order they started, so each value is paid exactly once, with CoinsCollected(value)
// just before the wallet receives it. Without a fountain the value is paid at once.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace Delvon::Digging {
class Digging;
}

namespace Delvon::Treasures {

class TreasureFountain;

class TreasureGenerator : public Engine::Component {
 public:
  // Settings.
  Digging::Digging* digging = nullptr;
  TreasureFountain* treasureFountain = nullptr;
  int totalValueForLevel = 0;  // coins shared out over all the level's spots

  // The coins just paid; the level's last spot has been dug.
  Engine::Event<int> CoinsCollected;
  Engine::Event<> AllTreasureCollected;

  // Coins of one fully dug spot; 0 for a level that started without spots.
  int GetTreasureValue() const;
  // What a dig worth `fullValue` pays at normalised `progress`: all of it from 1 on, else the
  // nearest integer to progress x fullValue (halves to even).
  static int SprayValue(int fullValue, float progress);

  // The value of the latest spray, and the values still waiting for their pieces.
  int LatestTreasureValue() const { return treasureValue; }
  const std::deque<int>& PendingValues() const { return pendingValues; }

  void OnStart() override;
  void OnRemoved() override;

 private:
  void OnDiggingStateChanged(bool isDigging, Engine::Vector3 position);
  void OnTreasureCollected();

  // What a spot not yet dug out has paid so far, by the position its digs report.
  struct PaidSpot {
    Engine::Vector3 position;
    int paid = 0;
  };

  int totalDiggingSpots = 0;
  float diggingProgress = 0;
  int treasureValue = 0;
  std::deque<int> pendingValues;
  std::vector<PaidSpot> paidSpots;
  Engine::Subscription stateChanged;
  Engine::Subscription progressChanged;
  Engine::Subscription treasureCollected;
};

}  // namespace Delvon::Treasures

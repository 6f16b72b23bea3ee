/*
 * Three subscriptions drive the payout. Progress reports are only stored; the end of a dig turns
 * the last stored progress into an amount, queues it and starts a spray; the fountain's report
 * then pays the front of the queue. That report carries no value, so the queue must keep the order
 * in which the sprays were started.
 */
#include "game/treasures/TreasureGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/PlayerTreasure.h"
#include "game/treasures/TreasureFountain.h"

namespace Delvon::Treasures {

// The divisor is the count taken at start, so the value stays the same while spots are dug out.
// Rounding up can pay more than the level total: 100 over 3 spots gives 34 each, 102 in all.
int TreasureGenerator::GetTreasureValue() const {
  if (totalDiggingSpots <= 0) return 0;
  return Engine::Mathf::CeilToInt(static_cast<float>(totalValueForLevel) /
                                  static_cast<float>(totalDiggingSpots));
}

int TreasureGenerator::SprayValue(int fullValue, float progress) {
  // Returns the integer itself, since a float cannot hold every int above 2^24 exactly.
  if (progress >= 1.0f) return fullValue;
  return Engine::Mathf::RoundToInt(progress * static_cast<float>(fullValue));
}

void TreasureGenerator::OnStart() {
  totalDiggingSpots = Digging::DiggingSpots::GetDiggingSpotCount();
  if (digging) {
    stateChanged = digging->DiggingStateChanged.Subscribe(
        [this](bool isDigging, Engine::Vector3 position) { OnDiggingStateChanged(isDigging, position); });
    progressChanged =
        digging->DiggingProgressChanged.Subscribe([this](float progress) { diggingProgress = progress; });
  }
  if (treasureFountain)
    treasureCollected = treasureFountain->TreasureCollected.Subscribe([this] { OnTreasureCollected(); });
}

// The handlers capture this component, so they must not outlive it.
void TreasureGenerator::OnRemoved() {
  stateChanged.Reset();
  progressChanged.Reset();
  treasureCollected.Reset();
}

void TreasureGenerator::OnDiggingStateChanged(bool isDigging, Engine::Vector3 position) {
  if (isDigging) return;
  const int earned = SprayValue(GetTreasureValue(), diggingProgress);
  // Every dig of one spot reports that spot's position, the same bits each time.
  auto spot = std::find_if(paidSpots.begin(), paidSpots.end(),
                           [&](const PaidSpot& s) { return s.position == position; });
  const int alreadyPaid = spot != paidSpots.end() ? spot->paid : 0;
  // For a spot worth 10, ending at 0.5 pays 5, a second end at 0.8 pays 8 - 5 = 3, and completion
  // pays the last 2.
  treasureValue = std::max(0, earned - alreadyPaid);
  if (diggingProgress >= 1.0f) {
    if (spot != paidSpots.end()) paidSpots.erase(spot);  // dug out: it leaves the level
  } else if (spot != paidSpots.end()) {
    // The mark never drops: after 8 paid, an end that earned 3 leaves it at 8, otherwise the next
    // dig would be paid again for the same share.
    spot->paid = std::max(alreadyPaid, earned);
  } else {
    paidSpots.push_back({position, earned});
  }
  Engine::Log::Info("Treasure SIZE {0}", treasureValue);
  // Queued before the spray starts: a fountain that cannot spray reports at once.
  pendingValues.push_back(treasureValue);
  if (treasureFountain) {
    treasureFountain->TreasureSpray(GetNode().Position(), treasureValue);
  } else {
    OnTreasureCollected();
  }
  if (Digging::DiggingSpots::GetDiggingSpotCount() <= 0) {
    AllTreasureCollected.Invoke();
    Digging::DiggingLevelProgress::NextDiggingLevel();
  }
}

void TreasureGenerator::OnTreasureCollected() {
  if (pendingValues.empty()) return;
  const int value = pendingValues.front();
  // Removed before the event and the payment, so a handler that looks at the queue sees only
  // values still waiting.
  pendingValues.pop_front();
  CoinsCollected.Invoke(value);
  GameData::PlayerTreasure::AddCoins(value);
}

}  // namespace Delvon::Treasures

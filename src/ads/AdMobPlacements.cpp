/*
 * Builds the tables the ad providers look placement names up in, and runs delayed work on the main
 * thread. The list from WithTestPlacement feeds IdMap. AfterRealTime starts a chain of Hop calls
 * that ends once the deadline is reached.
 */
#include "ads/AdMobPlacements.h"

#include <stdexcept>

#include "engine/core/Executor.h"
#include "engine/core/Time.h"

namespace Corvane::Advertisements::AdMob {
namespace {

struct RealTimeWait {
  double deadline = 0.0;
  std::function<void()> then;
};

// Each round captures the shared_ptr by value, so the pending lambda keeps the deadline and
// callback alive between rounds.
void Hop(std::shared_ptr<RealTimeWait> wait) {
  Engine::Executors::Background().Run([wait] {
    Engine::MainThread::Post([wait] {
      if (Engine::Time::UnscaledTimeAsDouble() < wait->deadline) {
        Hop(wait);
      } else if (wait->then) {
        wait->then();
      }
    });
  });
}

}  // namespace

std::string PlacementKey(const std::optional<std::string>& placementName) {
  return placementName && !placementName->empty() ? *placementName : std::string(TestPlacement);
}

std::vector<PlacementPair> WithTestPlacement(const char* testId, std::vector<PlacementPair> pairs) {
  std::vector<PlacementPair> ids;
  ids.reserve(pairs.size() + 1);
  // Because this entry comes first, a caller's own pair named "Test" is a duplicate and makes
  // IdMap throw.
  ids.emplace_back(TestPlacement, testId);
  for (auto& pair : pairs) ids.push_back(std::move(pair));
  return ids;
}

std::map<std::string, std::string> IdMap(const std::vector<PlacementPair>& placementsIds) {
  std::map<std::string, std::string> map;
  for (const auto& [name, id] : placementsIds)
    if (!map.emplace(name, id).second) throw std::invalid_argument("Duplicate ad placement: " + name);
  return map;
}

void AfterRealTime(int milliseconds, std::function<void()> then) {
  auto wait = std::make_shared<RealTimeWait>();
  wait->deadline = Engine::Time::UnscaledTimeAsDouble() + milliseconds / 1000.0;
  wait->then = std::move(then);
  Hop(std::move(wait));
}

}  // namespace Corvane::Advertisements::AdMob

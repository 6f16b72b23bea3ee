#include "ads/AdMobPlacements.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace Corvane::Advertisements::AdMob {
namespace {

struct RealTimeWait {
  double deadline = 0.0;
  std::function<void()> then;
};

// The waits under way, on the main thread only. While any waits, one check runs at every drain
// of the main thread's queue (once a frame) and posts itself again. Each post carries a number
// and only the newest one checks, so a post lost with the queue (a new app start drops it) or
// made twice in a frame never leaves the waits unchecked or checked twice; the routine captures
// only that number, so posting it costs no allocation.
std::vector<RealTimeWait>& Waits() {
  static std::vector<RealTimeWait> waits;
  return waits;
}

uint64_t newestCheck = 0;

void CheckWaits();

void PostCheck() {
  Engine::MainThread::Post([check = ++newestCheck] {
    if (check == newestCheck) CheckWaits();
  });
}

void CheckWaits() {
  const double now = Engine::Time::UnscaledTimeAsDouble();
  std::vector<RealTimeWait>& waits = Waits();
  // The waits that are over leave the list before their routines run (which may start waits).
  static std::vector<RealTimeWait> spare;  // kept for its memory
  std::vector<RealTimeWait> over;
  over.swap(spare);
  size_t kept = 0;
  for (size_t i = 0; i < waits.size(); ++i) {
    if (now < waits[i].deadline) {
      if (kept != i) waits[kept] = std::move(waits[i]);
      ++kept;
    } else {
      over.push_back(std::move(waits[i]));
    }
  }
  waits.erase(waits.begin() + static_cast<std::ptrdiff_t>(kept), waits.end());
  for (RealTimeWait& wait : over) wait.then();
  over.clear();
  spare.swap(over);
  if (!Waits().empty()) PostCheck();
}

}  // namespace

const std::string& PlacementKey(const std::optional<std::string>& placementName) {
  static const std::string test = TestPlacement;
  return placementName && !placementName->empty() ? *placementName : test;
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
  if (!then) return;
  Waits().push_back({Engine::Time::UnscaledTimeAsDouble() + milliseconds / 1000.0, std::move(then)});
  PostCheck();
}

}  // namespace Corvane::Advertisements::AdMob

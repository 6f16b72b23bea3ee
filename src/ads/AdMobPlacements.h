#pragma once
// What the AdMob back-ends share: their placement tables, the key of a placement name, and the
// ways their ad network's answers and their retry waits come back to the main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"

namespace Corvane::Advertisements::AdMob {

using PlacementPair = std::pair<std::string, std::string>;  // (name, ad unit identifier)

inline constexpr const char* TestPlacement = "Test";

// A missing or empty placement name means the "Test" placement. The name itself, or a name kept
// for the run: availability is asked every frame, and a copy would cost an allocation each time.
const std::string& PlacementKey(const std::optional<std::string>& placementName);

// ("Test", testId) followed by `pairs` in their order.
std::vector<PlacementPair> WithTestPlacement(const char* testId, std::vector<PlacementPair> pairs);

// Name to identifier, in list order; a name met twice throws std::invalid_argument naming it.
std::map<std::string, std::string> IdMap(const std::vector<PlacementPair>& placementsIds);

// The ad network raises its events on a thread of its own; the back-ends hand each one to the
// main thread and run its handler there, and only while the back-end still exists (`alive`
// expires when it is destroyed, which happens on the main thread too).
template <class... Args, class Handler>
auto OnMainThread(std::weak_ptr<void> alive, Handler handler) {
  return [alive = std::move(alive), handler = std::move(handler)](const Args&... args) {
    Engine::MainThread::Post([alive, handler, args...] {
      if (!alive.expired()) handler(args...);
    });
  };
}

// Runs `then` on the main thread once `milliseconds` of real (unscaled) time have passed. Main
// thread only; the waits are checked there once a frame, without holding any thread.
void AfterRealTime(int milliseconds, std::function<void()> then);

}  // namespace Corvane::Advertisements::AdMob

// The once-only start of the rewarded-video and interstitial back-ends.
#include <exception>

#include "ads/InterstitialsProvider.h"
#include "ads/RewardedVideoProvider.h"
#include "engine/core/Log.h"

namespace Corvane::Advertisements {
namespace {

// Starts `provider` unless it has started: keeps a result that is there at once, or the one that
// completes later (a provider lives for the run, so the continuation may hold it). A second call
// while the first is still waiting starts nothing more.
template <class Provider>
void Start(Provider& provider, bool& initialized, bool& initializing, AsyncBool (Provider::*onInitialize)()) {
  if (initialized || initializing) return;
  try {
    const AsyncBool result = (provider.*onInitialize)();
    if (result.IsComplete()) {
      initialized = result.Value();
      return;
    }
    initializing = true;
    result.Then([&initialized, &initializing](bool value) {
      initialized = value;
      initializing = false;
    });
  } catch (const std::exception& error) {
    Engine::Log::Error("Ad provider failed to initialise: {0}", error.what());
  }
}

}  // namespace

void RewardedVideoProvider::Initialize() {
  Start<RewardedVideoProvider>(*this, initialized, initializing, &RewardedVideoProvider::OnInitialize);
}

void InterstitialsProvider::Initialize() {
  Start<InterstitialsProvider>(*this, initialized, initializing, &InterstitialsProvider::OnInitialize);
}

}  // namespace Corvane::Advertisements

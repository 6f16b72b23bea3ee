#include "ads/FullScreenAdProvider.h"

#include <exception>

#include "engine/core/Log.h"

namespace Corvane::Advertisements {

// Keeps a result that is there at once, or the one that completes later (a provider lives for
// the run, so the continuation may hold it).
void FullScreenAdProvider::Initialize() {
  if (initialized || initializing) return;
  try {
    const AsyncBool result = OnInitialize();
    if (result.IsComplete()) {
      initialized = result.Value();
      return;
    }
    initializing = true;
    result.Then([this](bool value) {
      initialized = value;
      initializing = false;
    });
  } catch (const std::exception& error) {
    Engine::Log::Error("Ad provider failed to initialise: {0}", error.what());
  }
}

}  // namespace Corvane::Advertisements

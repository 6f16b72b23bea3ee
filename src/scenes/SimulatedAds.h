#pragma once
// `delvon play --ads`: a build that shows ads from the simulated ad network. The game itself
// installs no ad provider; this does, at every app start (a load-time hook, after the static
// resets and before the first scene): it installs the network, whose fill rate applies to every
// unit the app loads (its test units included), builds the three providers (the rewarded one
// with the "Daily Reward Skip" placement on the network's test unit), hands them to the facade
// and switches the facade on. It also tells the device layer that the app runs on a device, the
// facade's test for the development environment: only such a build may show ads. A provider
// that cannot be built (a duplicate placement) is logged and the app runs without ads.
#include <cstdint>

namespace Delvon::Scenes {

inline constexpr const char* DailyRewardSkipPlacement = "Daily Reward Skip";

struct SimulatedAdsOptions {
  double fillRate = 1.0;
  int latencyMs = 800;
  uint32_t seed = 1;
};

// Registers the installation for every later app start of this process.
void UseSimulatedAds(const SimulatedAdsOptions& options);
// Drops the network and its overlay (call after the app has quit); later app starts run
// without ads until UseSimulatedAds is called again.
void DropSimulatedAds();

}  // namespace Delvon::Scenes

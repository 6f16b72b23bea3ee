/*
 * Keeps the options and an on/off flag for the whole process, and reads both when the load-time
 * hook runs, not when ads are asked for. Dropping the ads clears the flag and resets the network
 * but does not unregister the hook, so the hook checks the flag itself.
 */
#include "scenes/SimulatedAds.h"

#include <exception>
#include <memory>

#include "ads/AdMobBannerProvider.h"
#include "ads/AdMobInterstitialProvider.h"
#include "ads/AdMobRewardedProvider.h"
#include "ads/Ads.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "sdk/ads/AdNetwork.h"

namespace Delvon::Scenes {
namespace {

SimulatedAdsOptions& Options() {
  static SimulatedAdsOptions options;
  return options;
}

bool& InUse() {
  static bool inUse = false;
  return inUse;
}

void Install() {
  namespace Ads = Corvane::Advertisements;
  if (!InUse()) return;
  const SimulatedAdsOptions& options = Options();
  Sdk::Ads::AdNetworkSettings settings;
  settings.fillRate = options.fillRate;
  settings.latencyMs = options.latencyMs;
  settings.seed = options.seed;
  // The build's placements are on the network's test units: the fill rate asked for is what
  // they meet, so a rate of 0 shows no ad.
  settings.testUnitsAlwaysFill = false;
  Sdk::Ads::AdNetwork::Install(settings);
  Engine::Device::SetRunsOnDevice(true);
  try {
    auto rewarded = std::make_shared<Ads::AdMobRewardedProvider>(
        std::vector<Ads::AdMob::PlacementPair>{{DailyRewardSkipPlacement, Sdk::Ads::AdNetwork::TestRewardedUnit}});
    auto interstitials = std::make_shared<Ads::AdMobInterstitialProvider>();
    auto banners = std::make_shared<AdMobBannerProvider>();
    Ads::Ads::Initialize(rewarded, interstitials, banners);
    // Reached only when all three providers were built and handed over; a throw before this skips
    // it, though the network is already installed by then.
    Ads::Ads::Enabled = true;
  } catch (const std::exception& error) {
    Engine::Log::Error("Ads are off: {0}", error.what());
  }
}

}  // namespace

void UseSimulatedAds(const SimulatedAdsOptions& options) {
  // Copied, so the caller's options need not outlive the call.
  Options() = options;
  InUse() = true;
  Engine::Hooks::AddLoadTime(&Install);
}

void DropSimulatedAds() {
  InUse() = false;
  Sdk::Ads::AdNetwork::Reset();
}

}  // namespace Delvon::Scenes

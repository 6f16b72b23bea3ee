/*
 * Builds interstitial ads for the shared full-screen loader and plays them on request. Each ad's
 * load, failure and close events are tied to its placement name and passed to the loader's
 * handling, while Show either starts a loaded ad or reports failure at once.
 */
#include "ads/AdMobInterstitialProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvane::Advertisements {

using Sdk::Ads::InterstitialAd;

AdMobInterstitialProvider::AdMobInterstitialProvider(std::vector<AdMob::PlacementPair> placementPairs)
    : FullScreenAdLoader(TestId, std::move(placementPairs), "Failed to get interstitial placement! ") {}

void AdMobInterstitialProvider::CreatePlacementAdLoader(const std::string& placementName,
                                                        const std::string& placementId) {
  std::shared_ptr<InterstitialAd> ad = InterstitialAd::Create(placementId);
  // The handlers copy the name because they run after this call, when the referenced string may be
  // gone.
  ad->OnAdLoaded.Add(AdMob::OnMainThread<>(alive, [this, placementName] { Loaded(placementName); }));
  ad->OnAdFailedToLoad.Add(AdMob::OnMainThread<std::string>(
      alive, [this, placementName](const std::string&) { OnInterstitialFailedToLoad(placementName); }));
  ad->OnAdOpening.Add([] {});
  ad->OnAdClosed.Add(AdMob::OnMainThread<>(alive, [this, placementName] { OnRewardedAdClosed(placementName); }));
  // Every ad created moves this time on: at game time 50 it becomes 60.
  nextReloadTryTime = Engine::Time::GameTime() + 10.0f;
  Store(placementName, std::move(ad));
}

void AdMobInterstitialProvider::Show(AdResultAction callback) { Show(std::nullopt, std::move(callback)); }

void AdMobInterstitialProvider::Show(const std::optional<std::string>& placementName, AdResultAction callback) {
  Engine::Log::Info("SHOW INTERSTITIAL");
  const std::string& key = AdMob::PlacementKey(placementName);
  const auto found = placements.find(key);
  if (found != placements.end() && found->second->IsLoaded()) {
    Engine::Log::Info("SHOULD PLAY INTERSTITIAL");
    // Stored before the ad starts, so it is in place for events raised during Show(); it replaces
    // any callback still held.
    resultAction = std::move(callback);
    found->second->Show();
    return;
  }
  if (found != placements.end()) {
    Engine::Log::Info("Failed to Start");
  } else {
    Engine::Log::Info("FAILED TO GET INTERSTITIAL PLACEMENT " + key);
  }
  // Both an unknown placement and an ad not yet loaded end here, with the callback run before Show
  // returns; an empty callback is skipped.
  if (callback) callback(AdResult::Failed);
}

void AdMobInterstitialProvider::Dispose() { DisposePlacements(false); }

void AdMobInterstitialProvider::OnInterstitialFailedToLoad(const std::string& placementName) {
  RetryLater(placementName, [] {});
}

void AdMobInterstitialProvider::OnRewardedAdClosed(const std::string& placementName) { Closed(placementName); }

}  // namespace Corvane::Advertisements

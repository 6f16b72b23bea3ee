/*
 * Connects each rewarded ad's events to handlers that run on the main thread and answer through
 * the single `resultAction`. CreatePlacementAdLoader builds and subscribes an ad, Show parks the
 * callback, and the handlers report to it. A close or a failed load leads back to
 * CreatePlacementAdLoader through the base class.
 */
#include "ads/AdMobRewardedProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvane::Advertisements {

using Sdk::Ads::RewardedAd;

AdMobRewardedProvider::AdMobRewardedProvider(std::vector<AdMob::PlacementPair> placementPairs)
    : FullScreenAdLoader(TestId, std::move(placementPairs), "Failed to get placement! ") {}

void AdMobRewardedProvider::CreatePlacementAdLoader(const std::string& placementName, const std::string& placementId) {
  Engine::Log::Info("Create new Placement: " + placementName + ", " + placementId);
  std::shared_ptr<RewardedAd> ad = RewardedAd::Create(placementId);
  // The handlers capture a raw `this`; the `alive` token keeps them from running once the back-end
  // is destroyed.
  ad->OnAdLoaded.Add(AdMob::OnMainThread<>(alive, [this, placementName] { Loaded(placementName); }));
  ad->OnAdFailedToLoad.Add(AdMob::OnMainThread<std::string>(
      alive, [this, placementName](const std::string&) { OnRewardedAdFailedToLoad(placementName); }));
  ad->OnAdOpening.Add([] {});
  ad->OnAdFailedToShow.Add(
      AdMob::OnMainThread<std::string>(alive, [this](const std::string& message) { OnRewardedAdFailedToShow(message); }));
  ad->OnUserEarnedReward.Add(AdMob::OnMainThread<Sdk::Ads::Reward>(alive, [this](const Sdk::Ads::Reward&) {
    OnUserEarnedReward();
  }));
  ad->OnAdClosed.Add(AdMob::OnMainThread<>(alive, [this, placementName] { OnRewardedAdClosed(placementName); }));
  // Store starts the load, so it comes after the subscriptions; otherwise an early answer could
  // find no handler.
  Store(placementName, std::move(ad));
}

void AdMobRewardedProvider::Show(AdResultAction callback) { Show(std::nullopt, std::move(callback)); }

void AdMobRewardedProvider::Show(const std::optional<std::string>& placementId, AdResultAction callback) {
  const auto found = placements.find(AdMob::PlacementKey(placementId));
  if (found != placements.end() && found->second->IsLoaded()) {
    // One callback serves all placements, so a new request replaces the earlier one.
    resultAction = std::move(callback);
    found->second->Show();
    return;
  }
  if (callback) callback(AdResult::Failed);
}

void AdMobRewardedProvider::Dispose() { DisposePlacements(true); }

void AdMobRewardedProvider::OnRewardedAdFailedToLoad(const std::string& placementName) {
  // The routine runs after the wait, just before the new ad is made. A retry at game time 50 sets
  // 60, so queries start loads only after 60.
  RetryLater(placementName, [this] { nextReloadTryTime = Engine::Time::GameTime() + 10.0f; });
}

void AdMobRewardedProvider::OnRewardedAdFailedToShow(const std::string& message) {
  if (resultAction) resultAction(AdResult::Failed);
  resultAction = nullptr;
  Engine::Log::Info("Ad Failed To Load: " + message);
}

void AdMobRewardedProvider::OnUserEarnedReward() {
  // The callback is kept, because the close event reports through it too.
  if (resultAction) resultAction(AdResult::Success);
}

void AdMobRewardedProvider::OnRewardedAdClosed(const std::string& placementName) { Closed(placementName); }

}  // namespace Corvane::Advertisements

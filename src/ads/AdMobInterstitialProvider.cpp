#include "ads/AdMobInterstitialProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvane::Advertisements {

using Sdk::Ads::InterstitialAd;

AdMobInterstitialProvider::AdMobInterstitialProvider(std::vector<AdMob::PlacementPair> placementPairs)
    : placementsIds(AdMob::WithTestPlacement(TestId, std::move(placementPairs))) {
  CreateIdMap();
}

void AdMobInterstitialProvider::CreateIdMap() { nameToIdMap = AdMob::IdMap(placementsIds); }

Sdk::Ads::AdRequest AdMobInterstitialProvider::GetAdRequest() { return Sdk::Ads::AdRequestBuilder().Build(); }

AsyncBool AdMobInterstitialProvider::OnInitialize() {
  for (const auto& [name, id] : placementsIds) CreatePlacementAdLoader(name, id);
  initialized = true;
  return InterstitialsProvider::OnInitialize();
}

void AdMobInterstitialProvider::CreatePlacementAdLoader(const std::string& placementName,
                                                        const std::string& placementId) {
  std::shared_ptr<InterstitialAd> ad = InterstitialAd::Create(placementId);
  ad->OnAdLoaded.Add(AdMob::OnMainThread<>(alive, [this, placementName] {
    Available = true;
    awaitingLoad[placementName] = false;
  }));
  ad->OnAdFailedToLoad.Add(AdMob::OnMainThread<std::string>(
      alive, [this, placementName](const std::string&) { OnInterstitialFailedToLoad(placementName); }));
  ad->OnAdOpening.Add([] {});
  ad->OnAdClosed.Add(AdMob::OnMainThread<>(alive, [this, placementName] { OnRewardedAdClosed(placementName); }));
  ad->LoadAd(GetAdRequest());
  awaitingLoad[placementName] = true;
  nextReloadTryTime = Engine::Time::GameTime() + 10.0f;
  placements[placementName] = std::move(ad);
}

bool AdMobInterstitialProvider::IsAvailable(const std::optional<std::string>& placementId) {
  const std::string& key = AdMob::PlacementKey(placementId);
  const auto found = placements.find(key);
  if (found == placements.end()) {
    Engine::Log::Error("Failed to get interstitial placement! " + key);
    return false;
  }
  InterstitialAd& ad = *found->second;
  if (!ad.IsLoaded() && nextReloadTryTime < Engine::Time::GameTime()) {
    bool& awaiting = awaitingLoad[key];
    if (!awaiting) {
      ad.LoadAd(GetAdRequest());
      awaiting = true;
    }
    return false;
  }
  return ad.IsLoaded();
}

void AdMobInterstitialProvider::Show(AdResultAction callback) { Show(std::nullopt, std::move(callback)); }

void AdMobInterstitialProvider::Show(const std::optional<std::string>& placementName, AdResultAction callback) {
  Engine::Log::Info("SHOW INTERSTITIAL");
  const std::string& key = AdMob::PlacementKey(placementName);
  const auto found = placements.find(key);
  if (found != placements.end() && found->second->IsLoaded()) {
    Engine::Log::Info("SHOULD PLAY INTERSTITIAL");
    resultAction = std::move(callback);
    found->second->Show();
    return;
  }
  if (found != placements.end()) {
    Engine::Log::Info("Failed to Start");
  } else {
    Engine::Log::Info("FAILED TO GET INTERSTITIAL PLACEMENT " + key);
  }
  if (callback) callback(AdResult::Failed);
}

void AdMobInterstitialProvider::Dispose() {
  Available = false;
  placements.clear();
  awaitingLoad.clear();
  initialized = false;
}

std::shared_ptr<InterstitialAd> AdMobInterstitialProvider::Placement(const std::string& name) const {
  const auto found = placements.find(name);
  return found == placements.end() ? nullptr : found->second;
}

void AdMobInterstitialProvider::OnInterstitialFailedToLoad(const std::string& placementName) {
  AdMob::AfterRealTime(DelayBeforeTryingToReloadFailedAd,
                       [this, placementName, weak = std::weak_ptr<int>(alive)] {
                         if (weak.expired()) return;
                         CreateAgain(placementName);
                       });
}

void AdMobInterstitialProvider::OnRewardedAdClosed(const std::string& placementName) {
  if (resultAction) resultAction(AdResult::Closed);
  CreateAgain(placementName);
}

void AdMobInterstitialProvider::CreateAgain(const std::string& placementName) {
  if (!initialized) return;
  const auto id = nameToIdMap.find(placementName);
  if (id != nameToIdMap.end()) CreatePlacementAdLoader(placementName, id->second);
}

}  // namespace Corvane::Advertisements

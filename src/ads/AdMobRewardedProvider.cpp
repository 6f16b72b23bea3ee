#include "ads/AdMobRewardedProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvane::Advertisements {

using Sdk::Ads::RewardedAd;

AdMobRewardedProvider::AdMobRewardedProvider(std::vector<AdMob::PlacementPair> placementPairs)
    : placementsIds(AdMob::WithTestPlacement(TestId, std::move(placementPairs))) {
  CreateIdMap();
}

void AdMobRewardedProvider::CreateIdMap() { nameToIdMap = AdMob::IdMap(placementsIds); }

Sdk::Ads::AdRequest AdMobRewardedProvider::GetAdRequest() { return Sdk::Ads::AdRequestBuilder().Build(); }

AsyncBool AdMobRewardedProvider::OnInitialize() {
  for (const auto& [name, id] : placementsIds) CreatePlacementAdLoader(name, id);
  initialized = true;
  return RewardedVideoProvider::OnInitialize();
}

void AdMobRewardedProvider::CreatePlacementAdLoader(const std::string& placementName, const std::string& placementId) {
  Engine::Log::Info("Create new Placement: " + placementName + ", " + placementId);
  std::shared_ptr<RewardedAd> ad = RewardedAd::Create(placementId);
  ad->OnAdLoaded.Add(AdMob::OnMainThread<>(alive, [this, placementName] {
    Available = true;
    awaitingLoad[placementName] = false;
  }));
  ad->OnAdFailedToLoad.Add(AdMob::OnMainThread<std::string>(
      alive, [this, placementName](const std::string&) { OnRewardedAdFailedToLoad(placementName); }));
  ad->OnAdOpening.Add([] {});
  ad->OnAdFailedToShow.Add(
      AdMob::OnMainThread<std::string>(alive, [this](const std::string& message) { OnRewardedAdFailedToShow(message); }));
  ad->OnUserEarnedReward.Add(AdMob::OnMainThread<Sdk::Ads::Reward>(alive, [this](const Sdk::Ads::Reward&) {
    OnUserEarnedReward();
  }));
  ad->OnAdClosed.Add(AdMob::OnMainThread<>(alive, [this, placementName] { OnRewardedAdClosed(placementName); }));
  ad->LoadAd(GetAdRequest());
  awaitingLoad[placementName] = true;
  placements[placementName] = std::move(ad);
}

bool AdMobRewardedProvider::IsAvailable(const std::optional<std::string>& placementId) {
  const std::string& key = AdMob::PlacementKey(placementId);
  const auto found = placements.find(key);
  if (found == placements.end()) {
    Engine::Log::Error("Failed to get placement! " + key);
    return false;
  }
  RewardedAd& ad = *found->second;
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

void AdMobRewardedProvider::Show(AdResultAction callback) { Show(std::nullopt, std::move(callback)); }

void AdMobRewardedProvider::Show(const std::optional<std::string>& placementId, AdResultAction callback) {
  const auto found = placements.find(AdMob::PlacementKey(placementId));
  if (found != placements.end() && found->second->IsLoaded()) {
    resultAction = std::move(callback);
    found->second->Show();
    return;
  }
  if (callback) callback(AdResult::Failed);
}

void AdMobRewardedProvider::Dispose() {
  Available = false;
  placements.clear();
  awaitingLoad.clear();
  placementsIds.clear();
  initialized = false;
}

std::shared_ptr<RewardedAd> AdMobRewardedProvider::Placement(const std::string& name) const {
  const auto found = placements.find(name);
  return found == placements.end() ? nullptr : found->second;
}

void AdMobRewardedProvider::OnRewardedAdFailedToLoad(const std::string& placementName) {
  AdMob::AfterRealTime(DelayBeforeTryingToReloadFailedAd, [this, placementName, weak = std::weak_ptr<int>(alive)] {
    if (weak.expired()) return;
    nextReloadTryTime = Engine::Time::GameTime() + 10.0f;
    CreateAgain(placementName);
  });
}

void AdMobRewardedProvider::OnRewardedAdFailedToShow(const std::string& message) {
  if (resultAction) resultAction(AdResult::Failed);
  resultAction = nullptr;
  Engine::Log::Info("Ad Failed To Load: " + message);
}

void AdMobRewardedProvider::OnUserEarnedReward() {
  if (resultAction) resultAction(AdResult::Success);
}

void AdMobRewardedProvider::OnRewardedAdClosed(const std::string& placementName) {
  if (resultAction) resultAction(AdResult::Closed);
  CreateAgain(placementName);
}

void AdMobRewardedProvider::CreateAgain(const std::string& placementName) {
  if (!initialized) return;
  const auto id = nameToIdMap.find(placementName);
  if (id != nameToIdMap.end()) CreatePlacementAdLoader(placementName, id->second);
}

}  // namespace Corvane::Advertisements

/*
 * Turns a placement name into a banner view and keeps the view in a map, so later shows and hides
 * act on the same object. The constructor prepares the name-to-unit table that Show reads when it
 * has to make a view.
 */
#include "ads/AdMobBannerProvider.h"

#include <utility>

namespace AdMob = Corvane::Advertisements::AdMob;
using Sdk::Ads::BannerView;

AdMobBannerProvider::AdMobBannerProvider(std::vector<AdMob::PlacementPair> placementPairs)
    : placementsIds(AdMob::WithTestPlacement(TestId, std::move(placementPairs))) {
  CreateIdMap();
}

void AdMobBannerProvider::CreateIdMap() { nameToIdMap = AdMob::IdMap(placementsIds); }

Sdk::Ads::AdRequest AdMobBannerProvider::GetAdRequest() { return Sdk::Ads::AdRequestBuilder().Build(); }

bool AdMobBannerProvider::IsAvailable(const std::optional<std::string>& /*placementName*/) { return true; }

void AdMobBannerProvider::Show(const std::optional<std::string>& placementName) {
  const std::string& key = AdMob::PlacementKey(placementName);
  auto found = placements.find(key);
  if (found == placements.end()) {
    const auto id = nameToIdMap.find(key);
    auto view = BannerView::Create(id != nameToIdMap.end() ? id->second : key, Sdk::Ads::AdSize::Banner,
                                   Sdk::Ads::AdPosition::Bottom);
    // emplace hands back the new entry, so new and kept views share the load below.
    found = placements.emplace(key, std::move(view)).first;
  }
  found->second->LoadAd(GetAdRequest());
}

void AdMobBannerProvider::Hide(const std::optional<std::string>& placementName) {
  const auto found = placements.find(AdMob::PlacementKey(placementName));
  // A placement never shown has no view, so hiding it does nothing and creates none.
  if (found != placements.end()) found->second->Hide();
}

void AdMobBannerProvider::Dispose() {
  // A caller still holding a pointer from Placement() keeps that view alive past this.
  placements.clear();
  nameToIdMap.clear();
  placementsIds.clear();
}

std::shared_ptr<BannerView> AdMobBannerProvider::Placement(const std::string& name) const {
  const auto found = placements.find(name);
  return found == placements.end() ? nullptr : found->second;
}

#pragma once
// The banner back-end over the ad network: a banner view per placement, made on the
// placement's first show (the standard banner size at the bottom of the screen) and loaded
// again on every show; hiding hides the kept view. Loading a hidden view shows it again once
// the load completes (the network's banner views do so).
//
// Every placement table starts with "Test" on the network's test unit; a missing or empty
// placement name means "Test", and a name the table lacks is taken as an ad unit identifier
// itself. A name given twice makes the constructor throw std::invalid_argument naming it.
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdMobPlacements.h"
#include "ads/BannerProvider.h"
#include "sdk/ads/AdObjects.h"

class AdMobBannerProvider final : public Corvane::Advertisements::BannerProvider {
 public:
  static constexpr const char* TestId = "ca-app-pub-3940256099942544/6300978111";

  explicit AdMobBannerProvider(std::vector<Corvane::Advertisements::AdMob::PlacementPair> placementPairs = {});

  bool IsAvailable(const std::optional<std::string>& placementName = std::nullopt) override;
  void Show(const std::optional<std::string>& placementName = std::nullopt) override;
  void Hide(const std::optional<std::string>& placementName = std::nullopt) override;
  void Dispose() override;

  // Read-only views for diagnostics and tests.
  const std::vector<Corvane::Advertisements::AdMob::PlacementPair>& PlacementIds() const { return placementsIds; }
  std::shared_ptr<Sdk::Ads::BannerView> Placement(const std::string& name) const;
  size_t PlacementCount() const { return placements.size(); }

 private:
  void CreateIdMap();
  static Sdk::Ads::AdRequest GetAdRequest();

  std::map<std::string, std::shared_ptr<Sdk::Ads::BannerView>> placements;
  std::map<std::string, std::string> nameToIdMap;
  std::vector<Corvane::Advertisements::AdMob::PlacementPair> placementsIds;
};

#pragma once
// The interstitial back-end over the ad network: named placements, each with one interstitial
// ad loaded in advance; a closed ad is replaced by a fresh one that starts loading at once, and
// a failed load is retried after DelayBeforeTryingToReloadFailedAd of real time.
//
// Every placement table starts with "Test" on the network's test unit; a missing or empty
// placement name means "Test". A name given twice makes the constructor throw
// std::invalid_argument naming it.
//
// Main thread only. The network's events arrive on its own thread; each is handed to the main
// thread and handled there, so the callback of a show request is called on the main thread.
// Availability queries start no new load before `nextReloadTryTime` (game time, 10 s after the
// latest ad was created); past it a query of an unloaded placement asks for a load only when
// none is under way and no retry of a failed one waits: asked every frame, a load per query would
// flood the network.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdMobPlacements.h"
#include "ads/InterstitialsProvider.h"
#include "sdk/ads/AdObjects.h"

namespace Corvane::Advertisements {

class AdMobInterstitialProvider final : public InterstitialsProvider {
 public:
  static constexpr const char* TestId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr int32_t DelayBeforeTryingToReloadFailedAd = 10000;

  explicit AdMobInterstitialProvider(std::vector<AdMob::PlacementPair> placementPairs = {});
  ~AdMobInterstitialProvider() override = default;

  bool IsAvailable(const std::optional<std::string>& placementId = std::nullopt) override;
  void Show(AdResultAction callback) override;
  void Show(const std::optional<std::string>& placementName, AdResultAction callback) override;
  void Dispose() override;

  // Read-only views for diagnostics and tests.
  const std::vector<AdMob::PlacementPair>& PlacementIds() const { return placementsIds; }
  std::shared_ptr<Sdk::Ads::InterstitialAd> Placement(const std::string& name) const;
  size_t PlacementCount() const { return placements.size(); }
  bool AnyLoaded() const { return Available; }

 protected:
  AsyncBool OnInitialize() override;

 private:
  void CreateIdMap();
  static Sdk::Ads::AdRequest GetAdRequest();
  void CreatePlacementAdLoader(const std::string& placementName, const std::string& placementId);
  void OnInterstitialFailedToLoad(const std::string& placementName);
  void OnRewardedAdClosed(const std::string& placementName);
  void CreateAgain(const std::string& placementName);

  std::map<std::string, std::shared_ptr<Sdk::Ads::InterstitialAd>> placements;
  std::map<std::string, std::string> nameToIdMap;
  std::vector<AdMob::PlacementPair> placementsIds;
  AdResultAction resultAction;
  bool initialized = false;
  float nextReloadTryTime = 0.0f;
  // By placement: a load, or the retry of a failed one, is under way (its answer is awaited).
  std::map<std::string, bool> awaitingLoad;
  // Expires with the provider; the network's answers and waiting retries check it.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace Corvane::Advertisements

#pragma once
// The rewarded-video back-end over the ad network: named placements, each with one rewarded ad
// loaded in advance; a closed ad is replaced by a fresh one that starts loading at once, and a
// failed load is retried after DelayBeforeTryingToReloadFailedAd of real time.
//
// Every placement table starts with "Test" on the network's test unit; a missing or empty
// placement name means "Test". A name given twice makes the constructor throw
// std::invalid_argument naming it.
//
// A video watched to the end reports Success (the reward) and then Closed; one closed early
// reports Closed only; one that fails to show reports Failed and forgets the callback.
//
// Main thread only. The network's events arrive on its own thread; each is handed to the main
// thread and handled there, in the order the network raised them, so the callback is called on
// the main thread. `nextReloadTryTime` (game time) stays 0 until a retry has waited; an
// availability query of an unloaded placement asks for a load only when none is under way and no
// retry of a failed one waits: asked every frame, a load per query would flood the network.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdMobPlacements.h"
#include "ads/RewardedVideoProvider.h"
#include "sdk/ads/AdObjects.h"

namespace Corvane::Advertisements {

class AdMobRewardedProvider final : public RewardedVideoProvider {
 public:
  static constexpr const char* TestId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr int32_t DelayBeforeTryingToReloadFailedAd = 10000;

  explicit AdMobRewardedProvider(std::vector<AdMob::PlacementPair> placementPairs = {});
  ~AdMobRewardedProvider() override = default;

  bool IsAvailable(const std::optional<std::string>& placementId = std::nullopt) override;
  void Show(AdResultAction callback) override;
  void Show(const std::optional<std::string>& placementId, AdResultAction callback) override;
  void Dispose() override;

  // Read-only views for diagnostics and tests.
  const std::vector<AdMob::PlacementPair>& PlacementIds() const { return placementsIds; }
  std::shared_ptr<Sdk::Ads::RewardedAd> Placement(const std::string& name) const;
  size_t PlacementCount() const { return placements.size(); }
  bool AnyLoaded() const { return Available; }
  bool HasResultAction() const { return static_cast<bool>(resultAction); }

 protected:
  AsyncBool OnInitialize() override;

 private:
  void CreateIdMap();
  static Sdk::Ads::AdRequest GetAdRequest();
  void CreatePlacementAdLoader(const std::string& placementName, const std::string& placementId);
  void OnRewardedAdFailedToLoad(const std::string& placementName);
  void OnRewardedAdFailedToShow(const std::string& message);
  void OnUserEarnedReward();
  void OnRewardedAdClosed(const std::string& placementName);
  void CreateAgain(const std::string& placementName);

  std::map<std::string, std::shared_ptr<Sdk::Ads::RewardedAd>> placements;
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

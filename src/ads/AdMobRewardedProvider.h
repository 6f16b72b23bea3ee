#pragma once
// The rewarded-video back-end over the ad network (see FullScreenAdLoader): named placements,
// each with one rewarded ad loaded in advance; a closed ad is replaced by a fresh one that starts
// loading at once, and a failed load is retried after DelayBeforeTryingToReloadFailedAd of real
// time, which also holds availability queries back for 10 s of game time (`nextReloadTryTime`
// stays 0 until a retry has waited).
//
// A video watched to the end reports Success (the reward) and then Closed; one closed early
// reports Closed only; one that fails to show reports Failed and forgets the callback. The
// callback is called on the main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/FullScreenAdLoader.h"
#include "ads/RewardedVideoProvider.h"
#include "sdk/ads/AdObjects.h"

namespace Corvane::Advertisements {

class AdMobRewardedProvider final : public FullScreenAdLoader<Sdk::Ads::RewardedAd, RewardedVideoProvider> {
 public:
  static constexpr const char* TestId = "ca-app-pub-3940256099942544/5224354917";

  explicit AdMobRewardedProvider(std::vector<AdMob::PlacementPair> placementPairs = {});
  ~AdMobRewardedProvider() override = default;

  void Show(AdResultAction callback) override;
  void Show(const std::optional<std::string>& placementId, AdResultAction callback) override;
  void Dispose() override;

  bool HasResultAction() const { return static_cast<bool>(resultAction); }

 private:
  void CreatePlacementAdLoader(const std::string& placementName, const std::string& placementId) override;
  void OnRewardedAdFailedToLoad(const std::string& placementName);
  void OnRewardedAdFailedToShow(const std::string& message);
  void OnUserEarnedReward();
  void OnRewardedAdClosed(const std::string& placementName);
};

}  // namespace Corvane::Advertisements

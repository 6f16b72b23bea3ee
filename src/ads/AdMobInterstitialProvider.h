#pragma once
// The interstitial back-end over the ad network (see FullScreenAdLoader): named placements, each
// with one interstitial ad loaded in advance; a closed ad is replaced by a fresh one that starts
// loading at once, and a failed load is retried after DelayBeforeTryingToReloadFailedAd of real
// time. Availability queries start no new load before `nextReloadTryTime`, 10 s of game time
// after the latest ad was created. The callback of a show request is called on the main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/FullScreenAdLoader.h"
#include "ads/InterstitialsProvider.h"
#include "sdk/ads/AdObjects.h"

namespace Corvane::Advertisements {

class AdMobInterstitialProvider final : public FullScreenAdLoader<Sdk::Ads::InterstitialAd, InterstitialsProvider> {
 public:
  static constexpr const char* TestId = "ca-app-pub-3940256099942544/1033173712";

  explicit AdMobInterstitialProvider(std::vector<AdMob::PlacementPair> placementPairs = {});
  ~AdMobInterstitialProvider() override = default;

  void Show(AdResultAction callback) override;
  void Show(const std::optional<std::string>& placementName, AdResultAction callback) override;
  void Dispose() override;

 private:
  void CreatePlacementAdLoader(const std::string& placementName, const std::string& placementId) override;
  void OnInterstitialFailedToLoad(const std::string& placementName);
  void OnRewardedAdClosed(const std::string& placementName);
};

}  // namespace Corvane::Advertisements

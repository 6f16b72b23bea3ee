#pragma once
// The one door through which game code asks for ads: rewarded videos, interstitials and banners.
// The facade knows no ad network; it holds one provider per kind (built by the app, any of them
// may be missing) and decides whether an ad may be shown: the master switch `Enabled`, the kinds
// in `AdsToShow`, the minimum gap in scene time since the last show request, whether the app runs
// on a device, and the provider's availability. Outcomes arrive later through the callback, from
// the provider.
//
// Callers ask CanShowInterstitial / CanShowRewardedVideo first and then call the matching show
// operation: the show operations repeat only part of the checks.
//
// Placement ids: an empty string counts as none when a provider's one-argument Show is chosen
// and in the Can-show answers; the log line of CanShowInterstitial and the availability check of
// ShowInterstitial pass the placement on as given.
//
// All static, main thread only. Initialize takes effect once per run; nothing undoes it and the
// facade never disposes its providers.
#include <memory>
#include <optional>
#include <string>

#include "ads/AdTypes.h"
#include "ads/BannerProvider.h"
#include "ads/InterstitialsProvider.h"
#include "ads/RewardedVideoProvider.h"

namespace Corvane::Advertisements {

class Ads {
 public:
  // Seconds of scene time; the default minimum gap CanShowInterstitial asks for.
  static constexpr float DefaultMinTimeBetweenInterstitials = 20;

  // Master switch (the tuning console's "Show Ads" toggle). Off at start.
  static inline bool Enabled = false;

  // Registers the static reset with the app's start-up hooks.
  static void RegisterHooks();
  // Back to the start of a run: no providers, uninitialised, `Enabled` off, `AdsToShow` All,
  // `LastAdShowTime` 0. Run at every app start and by tests.
  static void ResetStaticState();

  // Stores the providers and starts their initialisation, without waiting for it. Once: later
  // calls and their providers are ignored. When the banner provider's start throws, the error
  // is logged, the facade stays uninitialised and a later call tries again.
  static void Initialize(std::shared_ptr<RewardedVideoProvider> rewardedVideoProvider = nullptr,
                         std::shared_ptr<InterstitialsProvider> interstitialsProvider = nullptr,
                         std::shared_ptr<BannerProvider> bannerProvider = nullptr);
  static bool IsInitialized() { return initialized; }

  // Kinds that may be shown (initially All).
  static Advertisements::AdsToShow AdsToShow() { return adsToShow; }
  static void SetAdsToShow(Advertisements::AdsToShow state) { adsToShow = state; }

  // Scene time of the last interstitial or rewarded show request that reached a provider. Kept
  // across scene loads, while scene time restarts at 0.
  static float LastAdShowTime() { return lastAdShowTime; }
  static void SetLastAdShownTime(float time) { lastAdShowTime = time; }

  // Answers `Enabled`; the provider is not asked.
  static bool IsBannerAvailable() { return Enabled; }
  static void ShowBanner(const std::optional<std::string>& placementName = std::nullopt);
  // Hides whatever `Enabled` and `AdsToShow` say.
  static void HideBanner(const std::optional<std::string>& placementName = std::nullopt);

  static bool CanShowRewardedVideo(const std::optional<std::string>& placementId = std::nullopt);
  // Shows when the provider's default placement has an ad, whatever placement is asked for;
  // otherwise reports Failed at once. `Enabled` and `AdsToShow` are not consulted.
  static void ShowRewardedVideo(const std::optional<std::string>& placementId = std::nullopt,
                                AdResultAction callback = nullptr);

  // Logs "Can Show Interstitial: {0} | {1} | {2}" on every call. `Enabled` is not consulted.
  static bool CanShowInterstitial(const std::optional<std::string>& placementId = std::nullopt,
                                  float minTimeFromPreviousAd = DefaultMinTimeBetweenInterstitials);
  // Shows when enabled and the provider has an ad; neither `Forced` nor the gap is tested here.
  // When nothing is shown the callback is not called.
  static void ShowInterstitial(const std::optional<std::string>& placementId = std::nullopt,
                               AdResultAction callback = nullptr);

 private:
  static inline std::shared_ptr<RewardedVideoProvider> rewardedVideos;
  static inline std::shared_ptr<InterstitialsProvider> interstitials;
  static inline std::shared_ptr<BannerProvider> banners;
  static inline Advertisements::AdsToShow adsToShow = Advertisements::AdsToShow::All;
  static inline float lastAdShowTime = 0;
  static inline bool initialized = false;
};

}  // namespace Corvane::Advertisements

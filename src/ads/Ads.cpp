/*
 * Gates requests for ads and passes them to the stored providers. Initialize fills the three
 * provider pointers, which the other operations copy before use. Both full-screen show operations
 * write `lastAdShowTime`, which CanShowInterstitial reads, so a rewarded video also delays the
 * next interstitial.
 */
#include "ads/Ads.h"

#include <exception>

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"

namespace Corvane::Advertisements {
namespace {

// An empty placement is the provider's default one.
const std::optional<std::string>& NoneWhenEmpty(const std::optional<std::string>& placement) {
  // Static because the function returns a reference; a local would be gone by the time the caller
  // reads it.
  static const std::optional<std::string> none;
  return placement && placement->empty() ? none : placement;
}

bool IsEmpty(const std::optional<std::string>& placement) { return !placement || placement->empty(); }

// Ads are only shown on a device; desktop builds and tests are the development environment.
bool InDevelopmentEnvironment() { return !Engine::Device::RunsOnDevice(); }

}  // namespace

void Ads::RegisterHooks() { Engine::Hooks::AddStaticReset(&Ads::ResetStaticState); }

void Ads::ResetStaticState() {
  rewardedVideos.reset();
  interstitials.reset();
  banners.reset();
  adsToShow = Advertisements::AdsToShow::All;
  lastAdShowTime = 0;
  // `Enabled` has to be switched on again after each reset; Initialize does not touch it.
  Enabled = false;
  initialized = false;
}

void Ads::Initialize(std::shared_ptr<RewardedVideoProvider> rewardedVideoProvider,
                     std::shared_ptr<InterstitialsProvider> interstitialsProvider,
                     std::shared_ptr<BannerProvider> bannerProvider) {
  if (initialized) return;
  try {
    // All three pointers are overwritten, null arguments included, so a call made after a failed
    // start must pass every provider again.
    rewardedVideos = std::move(rewardedVideoProvider);
    interstitials = std::move(interstitialsProvider);
    banners = std::move(bannerProvider);
    // The two providers report their own start-up errors and may finish later; neither is
    // waited for.
    if (rewardedVideos) rewardedVideos->Initialize();
    if (interstitials) interstitials->Initialize();
    if (banners) banners->OnInitialize();
  } catch (const std::exception& error) {
    Engine::Log::Error("Ads failed to initialise: {0}", error.what());
    return;
  } catch (...) {
    Engine::Log::Error("Ads failed to initialise: unknown error");
    return;
  }
  // Reached only when nothing above threw, which is what lets a later call try again.
  initialized = true;
}

void Ads::ShowBanner(const std::optional<std::string>& placementName) {
  if (!Enabled || !HasFlag(adsToShow, Advertisements::AdsToShow::Banners)) return;
  if (auto provider = banners) provider->Show(placementName);
}

void Ads::HideBanner(const std::optional<std::string>& placementName) {
  // No switch is tested, so a banner shown before ads were turned off can still be taken down.
  if (auto provider = banners) provider->Hide(placementName);
}

bool Ads::CanShowRewardedVideo(const std::optional<std::string>& placementId) {
  if (!Enabled) return false;
  if (InDevelopmentEnvironment()) return false;
  auto provider = rewardedVideos;
  return provider && provider->IsAvailable(NoneWhenEmpty(placementId));
}

void Ads::ShowRewardedVideo(const std::optional<std::string>& placementId, AdResultAction callback) {
  // Held for the call: a provider may answer at once, and its callback may reach the facade.
  auto provider = rewardedVideos;
  if (provider && provider->IsAvailable()) {
    if (IsEmpty(placementId)) {
      provider->Show(std::move(callback));
    } else {
      provider->Show(placementId, std::move(callback));
    }
    // Recorded once the provider has the request, whatever it answers. A video requested at scene
    // time 100 holds interstitials back until 120 under the default gap.
    lastAdShowTime = Engine::Time::SceneTime();
    return;
  }
  // The callback is still intact here, since both branches that move it away return first.
  if (callback) callback(AdResult::Failed);
}

// The gap counts from 0 before any ad is shown, so with the default of 20 the first interstitial
// has to wait until scene time 20.
bool Ads::CanShowInterstitial(const std::optional<std::string>& placementId, float minTimeFromPreviousAd) {
  auto provider = interstitials;
  const bool forced = HasFlag(adsToShow, Advertisements::AdsToShow::Forced);
  // Written so that a gap that is not a number never passes.
  const bool gapPassed = lastAdShowTime + minTimeFromPreviousAd <= Engine::Time::SceneTime();
  // Asked before any check so that the log line shows all three answers. With the AdMob loaders
  // this query can itself start a load, even when the final answer is no.
  const bool available = provider && provider->IsAvailable(placementId);
  Engine::Log::Info("Can Show Interstitial: {0} | {1} | {2}", forced, gapPassed, available);

  if (!forced) return false;
  if (!gapPassed) return false;
  if (InDevelopmentEnvironment()) return false;
  if (!provider) return false;
  // With the AdMob loaders, asking twice starts no second load, because the first query marks the
  // placement as awaiting an answer.
  return provider->IsAvailable(NoneWhenEmpty(placementId));
}

void Ads::ShowInterstitial(const std::optional<std::string>& placementId, AdResultAction callback) {
  if (!Enabled) return;
  auto provider = interstitials;
  if (!provider || !provider->IsAvailable(placementId)) return;
  if (IsEmpty(placementId)) {
    provider->Show(std::move(callback));
  } else {
    provider->Show(placementId, std::move(callback));
  }
  // Starts the next gap; the early returns above leave the previous time in place.
  lastAdShowTime = Engine::Time::SceneTime();
}

}  // namespace Corvane::Advertisements

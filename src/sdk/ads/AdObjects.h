#pragma once
// The ad objects of the simulated ad network: a banner view, an interstitial ad and a rewarded
// ad. Each belongs to the network that was current when it was made (AdNetwork::Current()).
//
// Calls may come from any thread; the events come on the network's thread (AdNetwork.h).
// - A load asked for while one is under way continues that one; an ad already loaded stays
//   loaded (a new load waits for it to be shown). A banner view reloads on every load that is
//   not already under way, and a load makes a hidden view visible again when it completes.
// - Show() plays a loaded ad: opening, then after the network's show time closed (a rewarded ad
//   earns its reward first). Showing an ad that is not loaded, or while another ad is on screen,
//   does nothing for an interstitial and raises failed-to-show for a rewarded ad. A shown ad is
//   no longer loaded; it may be loaded again.
// - While the network keeps work for an ad (a load, a show) it holds the ad alive, so its
//   events still come after its owner let go of it, as with a real network.
#include <memory>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace Sdk::Ads {

class NetworkCore;

enum class AdKind { Banner, Interstitial, Rewarded };

class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  const std::string& AdUnitId() const { return adUnitId; }
  AdKind Kind() const { return kind; }

 protected:
  AdObject(AdKind kind, std::string adUnitId);

  // Joins the current network; the factories call it once the object is owned by a shared pointer.
  void AttachToCurrentNetwork();
  void StartLoad();
  bool Loaded() const;
  void StartShow();
  void HideView();

  virtual void RaiseLoaded() {}
  virtual void RaiseFailedToLoad(const std::string& /*message*/) {}
  virtual void RaiseOpening() {}
  virtual void RaiseFailedToShow(const std::string& /*message*/) {}
  virtual void RaiseEarnedReward(const Reward& /*reward*/) {}
  virtual void RaiseClosed() {}

 private:
  friend class NetworkCore;
  enum class State { Idle, Loaded, Showing };

  const AdKind kind;
  const std::string adUnitId;
  std::weak_ptr<NetworkCore> network;
  // Guarded by the network's lock.
  State state = State::Idle;
  bool loadUnderWay = false;
  bool hidden = false;
};

class BannerView final : public AdObject {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

  void LoadAd(const AdRequest& request);
  void Hide();
  bool IsLoaded() const { return Loaded(); }
  AdSize Size() const { return size; }
  AdPosition Position() const { return position; }

  AdEvent<> OnBannerAdLoaded;
  AdEvent<std::string> OnBannerAdLoadFailed;

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  void RaiseLoaded() override { OnBannerAdLoaded.Raise(); }
  void RaiseFailedToLoad(const std::string& message) override { OnBannerAdLoadFailed.Raise(message); }

  AdSize size;
  AdPosition position;
};

class InterstitialAd final : public AdObject {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return Loaded(); }
  void Show() { StartShow(); }

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

 private:
  explicit InterstitialAd(std::string adUnitId);
  void RaiseLoaded() override { OnAdLoaded.Raise(); }
  void RaiseFailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
  void RaiseOpening() override { OnAdOpening.Raise(); }
  void RaiseClosed() override { OnAdClosed.Raise(); }
};

class RewardedAd final : public AdObject {
 public:
  static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return Loaded(); }
  void Show() { StartShow(); }

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<std::string> OnAdFailedToShow;
  AdEvent<Reward> OnUserEarnedReward;
  AdEvent<> OnAdClosed;

 private:
  explicit RewardedAd(std::string adUnitId);
  void RaiseLoaded() override { OnAdLoaded.Raise(); }
  void RaiseFailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
  void RaiseOpening() override { OnAdOpening.Raise(); }
  void RaiseFailedToShow(const std::string& message) override { OnAdFailedToShow.Raise(message); }
  void RaiseEarnedReward(const Reward& reward) override { OnUserEarnedReward.Raise(reward); }
  void RaiseClosed() override { OnAdClosed.Raise(); }
};

}  // namespace Sdk::Ads

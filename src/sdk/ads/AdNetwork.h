#pragma once
// A small simulated ad network standing in for a mobile ad SDK, so that the ad back-ends run
// and can be watched headless, in tests and in the window.
//
// One network for the run: Install() puts one in place (the app at start-up, tests in their
// set-up), Current() gives it (a default one is installed when none is), Reset() drops it.
// Install and Reset run on the main thread; tests reset in their tear-down.
//
// Behaviour:
// - A load completes after `latencyMs` and fills with probability `fillRate`, drawn from a
//   generator seeded with `seed` at the moment the load is asked for, so a run asking in the
//   same order gets the same answers. The test ad units (TestBannerUnit and the others) always
//   fill, as a real SDK's do, unless `testUnitsAlwaysFill` is off: then they fill at the fill
//   rate like any other unit. SetUnitFaults makes a unit fail its loads or its shows, test
//   units included.
// - A shown ad stays on screen for `showDurationSeconds`, then closes; a rewarded ad watched to
//   the end earns its reward right before it closes. The close control of the panel closes it
//   early, without a reward.
//
// Threads: like a real SDK the network raises its events on a thread of its own. Its work runs
// on the background executor (Engine::Executors::Background()): one pump job a frame while it
// has work, which raises the events that are due. Headless and in tests that executor is stepped
// once a frame on the main thread, so runs repeat exactly; with a thread executor the events
// come from the worker. Everything the network's threads share sits behind one lock.
//
// Time: the network reads a clock given to it (seconds, callable from any thread). The default
// clock is the engine's unscaled time as last published by the main thread: the overlay
// publishes it every frame, and every call into the network made on the main thread publishes it
// before it reads it. Headless the unscaled time advances by the fixed frame time, so delays are
// repeatable and run as fast as the frames do.
//
// The window: a persistent canvas far above the game's (see AdOverlay.h) shows a shown ad as a
// full-screen panel with a close control and a loaded banner as a strip at the bottom. It is
// created on the main thread once the network is used and is changed only there.
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdObjects.h"

namespace Sdk::Ads {

struct AdNetworkSettings {
  double fillRate = 1.0;            // share of loads that fill, 0..1
  int latencyMs = 500;              // from a load's request to its answer
  double showDurationSeconds = 5.0; // a shown ad's time on screen
  uint32_t seed = 1;
  bool testUnitsAlwaysFill = true;  // off: the fill rate applies to the test units too
};

struct UnitFaults {
  bool failLoads = false;  // every load of the unit fails
  bool failShows = false;  // every show of a loaded ad of the unit fails (rewarded ads report it)
};

class AdNetwork {
 public:
  using Clock = std::function<double()>;

  static constexpr const char* TestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* TestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* TestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* NoFillMessage = "No fill";
  static constexpr const char* UnitFailsMessage = "The ad unit is set to fail";
  static constexpr const char* NotReadyMessage = "The ad is not ready to be shown";
  static constexpr const char* ShowFailsMessage = "The ad failed to show";

  // Settings outside their range are clamped (fill rate to 0..1, negative times to 0).
  explicit AdNetwork(AdNetworkSettings settings = {}, Clock clock = {});
  ~AdNetwork();  // main thread: removes the overlay
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  static AdNetwork& Install(AdNetworkSettings settings = {}, Clock clock = {});
  static AdNetwork& Current();
  static void Reset();

  const AdNetworkSettings& Settings() const { return settings; }
  void SetUnitFaults(const std::string& adUnitId, UnitFaults faults);

  // Counts for tests and diagnostics: ad objects made for a unit, loads asked for, and loads
  // started (a load that continues one under way, or asked of a loaded ad, starts nothing).
  int AdsCreated(const std::string& adUnitId) const;
  int LoadsAsked(const std::string& adUnitId) const;
  int LoadsStarted(const std::string& adUnitId) const;
  bool IsShowingAd() const;
  // What the panel's close control does: closes the ad on screen at once, without a reward.
  void CloseShownAd();

  // The network's shared part (the ad objects and the overlay hold it).
  const std::shared_ptr<NetworkCore>& Core() const { return core; }

 private:
  AdNetworkSettings settings;
  std::shared_ptr<NetworkCore> core;
};

}  // namespace Sdk::Ads

#pragma once
// What the interstitial and the rewarded back-ends share: named placements over the ad network,
// each with one ad loaded in advance, created again after a close and, 10 000 ms of real time
// after a failed load, as its retry; and the availability query. A back-end makes its ad objects
// itself (`CreatePlacementAdLoader`, which subscribes the events it handles) and shows them.
//
// Every placement table starts with "Test" on the back-end's test unit; a missing or empty
// placement name means "Test". A name given twice makes the constructor throw
// std::invalid_argument naming it.
//
// Availability is asked every frame: a query of an unloaded placement asks for a load only past
// `nextReloadTryTime` (game time) and only while the placement awaits no answer (no load under
// way, no retry of a failed one waiting), so the queries do not flood the network.
//
// Main thread only. The network's events arrive on its own thread; the back-ends hand each one
// to the main thread (AdMob::OnMainThread) and handle it there, in the order they were raised.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdMobPlacements.h"
#include "ads/AsyncResult.h"
#include "ads/AdTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdObjects.h"

namespace Corvane::Advertisements {

template <typename Ad, typename Provider>
class FullScreenAdLoader : public Provider {
 public:
  static constexpr int32_t DelayBeforeTryingToReloadFailedAd = 10000;

  bool IsAvailable(const std::optional<std::string>& placementId = std::nullopt) override {
    const std::string& key = AdMob::PlacementKey(placementId);
    const auto found = placements.find(key);
    if (found == placements.end()) {
      Engine::Log::Error(missingPlacement + key);
      return false;
    }
    Ad& ad = *found->second;
    if (!ad.IsLoaded() && nextReloadTryTime < Engine::Time::GameTime()) {
      bool& awaiting = awaitingLoad[key];
      if (!awaiting) {
        ad.LoadAd(GetAdRequest());
        awaiting = true;
      }
      return false;
    }
    return ad.IsLoaded();
  }

  // Read-only views for diagnostics and tests.
  const std::vector<AdMob::PlacementPair>& PlacementIds() const { return placementsIds; }
  std::shared_ptr<Ad> Placement(const std::string& name) const {
    const auto found = placements.find(name);
    return found == placements.end() ? nullptr : found->second;
  }
  size_t PlacementCount() const { return placements.size(); }
  bool AnyLoaded() const { return this->Available; }

 protected:
  FullScreenAdLoader(const char* testId, std::vector<AdMob::PlacementPair> placementPairs, std::string missingPlacementLog)
      : placementsIds(AdMob::WithTestPlacement(testId, std::move(placementPairs))),
        missingPlacement(std::move(missingPlacementLog)) {
    CreateIdMap();
  }

  // Makes one ad object for the placement, subscribes its events and starts its load (Store).
  virtual void CreatePlacementAdLoader(const std::string& placementName, const std::string& placementId) = 0;

  AsyncBool OnInitialize() override {
    for (const auto& [name, id] : placementsIds) CreatePlacementAdLoader(name, id);
    initialized = true;
    return Provider::OnInitialize();
  }

  void CreateIdMap() { nameToIdMap = AdMob::IdMap(placementsIds); }
  static Sdk::Ads::AdRequest GetAdRequest() { return Sdk::Ads::AdRequestBuilder().Build(); }

  // Starts the new ad's load and keeps it as the placement's ad (an earlier one is dropped).
  void Store(const std::string& placementName, std::shared_ptr<Ad> ad) {
    ad->LoadAd(GetAdRequest());
    awaitingLoad[placementName] = true;
    placements[placementName] = std::move(ad);
  }
  // The "loaded" event: an ad is there, and the placement awaits nothing.
  void Loaded(const std::string& placementName) {
    this->Available = true;
    awaitingLoad[placementName] = false;
  }
  // The "failed to load" event: after the real-time wait, `beforeRetry` and a new ad object.
  template <typename BeforeRetry>
  void RetryLater(const std::string& placementName, BeforeRetry beforeRetry) {
    AdMob::AfterRealTime(DelayBeforeTryingToReloadFailedAd,
                         [this, placementName, beforeRetry, weak = std::weak_ptr<int>(alive)] {
                           if (weak.expired()) return;
                           beforeRetry();
                           CreateAgain(placementName);
                         });
  }
  // The "closed" event.
  void Closed(const std::string& placementName) {
    if (resultAction) resultAction(AdResult::Closed);
    CreateAgain(placementName);
  }
  void CreateAgain(const std::string& placementName) {
    if (!initialized) return;
    const auto id = nameToIdMap.find(placementName);
    if (id != nameToIdMap.end()) CreatePlacementAdLoader(placementName, id->second);
  }
  // Drops the ad objects; `forgetIds` empties the placement table too.
  void DisposePlacements(bool forgetIds) {
    this->Available = false;
    placements.clear();
    awaitingLoad.clear();
    if (forgetIds) placementsIds.clear();
    initialized = false;
  }

  std::map<std::string, std::shared_ptr<Ad>> placements;
  std::map<std::string, std::string> nameToIdMap;
  std::vector<AdMob::PlacementPair> placementsIds;
  AdResultAction resultAction;
  bool initialized = false;
  float nextReloadTryTime = 0.0f;
  // By placement: a load, or the retry of a failed one, is under way (its answer is awaited).
  std::map<std::string, bool> awaitingLoad;
  // Expires with the back-end; the network's answers and waiting retries check it.
  std::shared_ptr<int> alive = std::make_shared<int>(0);

 private:
  std::string missingPlacement;  // the error line's start when a query names no placement
};

}  // namespace Corvane::Advertisements

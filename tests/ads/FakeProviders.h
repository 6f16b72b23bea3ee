/*
 * Gives tests scriptable ad providers that display nothing and append what they are asked to
 * public vectors and counters. The template serves the rewarded-video and interstitial bases,
 * while the banner fake implements its own. A test sets the answers first (`SetAvailable`,
 * `placements`, `pendingStart`, `throwOnStart`), lets the code under test run, then reads the
 * records. An ad that was shown does not end by itself: its callback is stored, and the test
 * invokes it.
 */
#pragma once
// Providers that record what the facade asks of them and answer as told.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/BannerProvider.h"
#include "ads/InterstitialsProvider.h"
#include "ads/RewardedVideoProvider.h"

namespace AdsTesting {

using Corvane::Advertisements::AdResultAction;
using Corvane::Advertisements::AsyncBool;

struct ShowCall {
  bool withPlacement;  // which Show overload was chosen
  std::optional<std::string> placement;
  bool operator==(const ShowCall&) const = default;
};

// A rewarded-video or interstitial provider. Named placements answer from `placements` when
// listed there, everything else answers `Available`.
template <class Base>
class FakeAdProvider : public Base {
 public:
  // `this->` is needed because `Available` comes from a base that depends on `Base`, where an
  // unqualified name is not looked up.
  void SetAvailable(bool available) { this->Available = available; }

  bool IsAvailable(const std::optional<std::string>& placementId = std::nullopt) override {
    queries.push_back(placementId);
    if (placementId) {
      auto found = placements.find(*placementId);
      if (found != placements.end()) return found->second;
    }
    return this->Available;
  }
  void Show(AdResultAction callback) override {
    // Both overloads push one entry to `shows` and one to `callbacks`, so `callbacks[i]` belongs
    // to `shows[i]`.
    shows.push_back({false, std::nullopt});
    callbacks.push_back(std::move(callback));
  }
  void Show(const std::optional<std::string>& placementId, AdResultAction callback) override {
    shows.push_back({true, placementId});
    callbacks.push_back(std::move(callback));
  }
  void Dispose() override { ++disposals; }

  std::map<std::string, bool> placements;
  std::optional<AsyncBool> pendingStart;  // when set, the start answers with it (to complete later)
  std::vector<std::optional<std::string>> queries;
  std::vector<ShowCall> shows;
  std::vector<AdResultAction> callbacks;
  int starts = 0;
  int disposals = 0;

 protected:
  AsyncBool OnInitialize() override {
    ++starts;
    // Without `pendingStart` the caller gets a start that has already completed with true.
    return pendingStart ? *pendingStart : AsyncBool::Completed(true);
  }
};

using FakeRewarded = FakeAdProvider<Corvane::Advertisements::RewardedVideoProvider>;
using FakeInterstitials = FakeAdProvider<Corvane::Advertisements::InterstitialsProvider>;

class FakeBanners : public Corvane::Advertisements::BannerProvider {
 public:
  void OnInitialize() override {
    ++starts;
    // Counted before the throw, so `starts` includes failed starts.
    if (throwOnStart) throw std::runtime_error("no banner view");
  }
  bool IsAvailable(const std::optional<std::string>& placementName = std::nullopt) override {
    queries.push_back(placementName);
    return true;
  }
  void Show(const std::optional<std::string>& placementName = std::nullopt) override {
    shown.push_back(placementName);
  }
  void Hide(const std::optional<std::string>& placementName = std::nullopt) override {
    hidden.push_back(placementName);
  }
  void Dispose() override { ++disposals; }

  bool throwOnStart = false;
  int starts = 0;
  int disposals = 0;
  std::vector<std::optional<std::string>> queries;
  std::vector<std::optional<std::string>> shown;
  std::vector<std::optional<std::string>> hidden;
};

}  // namespace AdsTesting

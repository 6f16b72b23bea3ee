#pragma once
// The rewarded-video back-end the facade (Ads) talks to. A back-end sets `Available` when an ad
// has loaded and answers Show with the outcome through the callback, later.
//
// Initialize(): once; calls OnInitialize() and keeps its result (false until it completes, and
// when it fails or throws, which is logged).
#include <optional>
#include <string>

#include "ads/AdTypes.h"
#include "ads/AsyncResult.h"

namespace Corvane::Advertisements {

class RewardedVideoProvider {
 public:
  virtual ~RewardedVideoProvider() = default;

  void Initialize();
  bool IsInitialized() const { return initialized; }

  virtual bool IsAvailable(const std::optional<std::string>& /*placementId*/ = std::nullopt) { return Available; }
  virtual void Show(AdResultAction callback) = 0;
  virtual void Show(const std::optional<std::string>& placementId, AdResultAction callback) = 0;
  virtual void Dispose() = 0;

 protected:
  // The base completes at once with true.
  virtual AsyncBool OnInitialize() { return AsyncBool::Completed(true); }

  bool Available = false;

 private:
  bool initialized = false;
  bool initializing = false;
};

}  // namespace Corvane::Advertisements

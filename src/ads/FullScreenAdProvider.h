#pragma once
// What the rewarded-video and the interstitial back-ends have in common: ads that cover the
// screen, shown on request with the outcome reported later through the callback. A back-end
// sets `Available` when an ad has loaded.
//
// Initialize(): once; calls OnInitialize() and keeps its result (false until it completes, and
// when it fails or throws, which is logged). A second call while the first still waits starts
// nothing more.
#include <optional>
#include <string>

#include "ads/AdTypes.h"
#include "ads/AsyncResult.h"

namespace Corvane::Advertisements {

class FullScreenAdProvider {
 public:
  virtual ~FullScreenAdProvider() = default;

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

#pragma once
// The banner back-end the facade (Ads) talks to. Initialize() calls OnInitialize() (the base
// does nothing); banners report no outcome.
#include <optional>
#include <string>

namespace Corvane::Advertisements {

class BannerProvider {
 public:
  virtual ~BannerProvider() = default;

  void Initialize() { OnInitialize(); }
  // Called by the facade's Initialize; may throw (the facade logs it and tries again later).
  virtual void OnInitialize() {}

  virtual bool IsAvailable(const std::optional<std::string>& placementName = std::nullopt) = 0;
  virtual void Show(const std::optional<std::string>& placementName = std::nullopt) = 0;
  virtual void Hide(const std::optional<std::string>& placementName = std::nullopt) = 0;
  virtual void Dispose() = 0;
};

}  // namespace Corvane::Advertisements

#pragma once
// The words the game and the ad back-ends share: which kinds of ad may be shown, how a show
// request ended, and the callback that receives it.
#include <cstdint>
#include <functional>

namespace Corvane::Advertisements {

// Kinds of ad that may be shown; members combine bitwise.
enum class AdsToShow : int32_t { None = 0, Rewarded = 1, Banners = 2, Forced = 4, All = 7 };

constexpr AdsToShow operator|(AdsToShow a, AdsToShow b) {
  return static_cast<AdsToShow>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AdsToShow operator&(AdsToShow a, AdsToShow b) {
  return static_cast<AdsToShow>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(AdsToShow value, AdsToShow flag) { return (value & flag) == flag; }

// How a show request ended. The back-ends produce Success (a rewarded video earned its reward),
// Failed and Closed; Canceled and NotAvailable are for callers.
enum class AdResult : int32_t { Success = 0, Failed = 1, Canceled = 2, Closed = 3, NotAvailable = 4 };

// Receives the outcome of a show request; may be empty.
using AdResultAction = std::function<void(AdResult)>;

}  // namespace Corvane::Advertisements

#pragma once
// The rewarded-video back-end the facade (Ads) talks to (see FullScreenAdProvider).
#include "ads/FullScreenAdProvider.h"

namespace Corvane::Advertisements {

class RewardedVideoProvider : public FullScreenAdProvider {};

}  // namespace Corvane::Advertisements

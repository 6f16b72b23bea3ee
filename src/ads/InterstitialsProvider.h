#pragma once
// The interstitial back-end the facade (Ads) talks to (see FullScreenAdProvider).
#include "ads/FullScreenAdProvider.h"

namespace Corvane::Advertisements {

class InterstitialsProvider : public FullScreenAdProvider {};

}  // namespace Corvane::Advertisements

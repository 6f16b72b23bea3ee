#pragma once
// The ad facade's controls in the tuning console: the toggle "Show Ads" in the group "Ads" of
// the tab "Game", reading and writing the facade's master switch Ads::Enabled.
namespace Corvane::Advertisements::Debug {

struct AdDebugControls {
  static void RegisterDebugControls();
};

}  // namespace Corvane::Advertisements::Debug

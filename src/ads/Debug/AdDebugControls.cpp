/*
 * Ties a console toggle to the ad facade's master switch. Both lambdas go straight to the static
 * Ads::Enabled and no copy is kept here, so the getter also reports changes made elsewhere.
 */
#include "ads/Debug/AdDebugControls.h"

#include "ads/Ads.h"
#include "devconsole/DevelopmentConsole.h"
#include "devconsole/GuiElementGroupExtensions.h"

namespace Corvane::Advertisements::Debug {

void AdDebugControls::RegisterDebugControls() {
  using Corvane::Development::Console::DevelopmentConsole;
  using Corvane::Development::Console::GuiElementGroupExtensions;
  auto& group = GuiElementGroupExtensions::GetOrCreateGroup(DevelopmentConsole::GetOrCreateTab("Game"), "Ads");
  GuiElementGroupExtensions::CreateToggle(
      group, "Show Ads", [](bool value) { Ads::Enabled = value; }, [] { return Ads::Enabled; });
}

}  // namespace Corvane::Advertisements::Debug

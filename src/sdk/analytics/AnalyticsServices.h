#pragma once
// The analytics stand-ins as a whole: their static state is reset at every app start.
namespace Sdk::Analytics {

struct AnalyticsServices {
  // Registers every stand-in's reset (and the recorder's) with the app's start-up hooks.
  static void RegisterHooks();
  static void ResetStaticState();
};

}  // namespace Sdk::Analytics

#pragma once
// Registers the static resets of the consent gate, the analytics initialisers, the level
// analytics and the analytics stand-ins with the app's start-up hooks, so every app run starts
// without consent read, with no service started and at level 0.
namespace Delvon::Services {

void RegisterPrivacyAndAnalytics();

}  // namespace Delvon::Services

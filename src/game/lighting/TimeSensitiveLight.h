#pragma once
// A lamp, torch or similar light that shines only in its time of day: with `lightingMode` Night
// its light is enabled exactly while DayTimeLighting::IsNight, with Day exactly while not; any
// other mode leaves the light alone. It matches the flag when it starts and after every
// DayTimeLighting::LightingChange, so a light that starts after a switch matches it too.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/lighting/LightingMode.h"

namespace Engine {
class Light;
}

class TimeSensitiveLight : public Engine::Component {
 public:
  // Settings.
  LightingMode lightingMode = LightingMode::Day;
  Engine::Light* attachedLight = nullptr;  // null is skipped

  void OnStart() override;
  void OnRemoved() override;

 private:
  void UpdateLight();

  Engine::Subscription lightingChange;
};

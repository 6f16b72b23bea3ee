/*
 * Switches one light on or off by holding its mode against the shared night flag.
 */
#include "game/lighting/TimeSensitiveLight.h"

#include "engine/visual/Light.h"
#include "game/lighting/DayTimeLighting.h"

void TimeSensitiveLight::OnStart() {
  lightingChange = DayTimeLighting::LightingChange().Subscribe([this] { UpdateLight(); });
  // The event reports only later switches, so the present time of day is applied here.
  UpdateLight();
}

void TimeSensitiveLight::OnRemoved() { lightingChange.Reset(); }

void TimeSensitiveLight::UpdateLight() {
  if (!attachedLight) return;
  switch (lightingMode) {
    case LightingMode::Night:
      attachedLight->SetEnabled(DayTimeLighting::IsNight);
      break;
    case LightingMode::Day:
      attachedLight->SetEnabled(!DayTimeLighting::IsNight);
      break;
    default:
      break;
  }
}

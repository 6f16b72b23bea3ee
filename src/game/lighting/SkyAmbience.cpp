/*
 * Repaints the camera's background and ambient colours from the shared night flag, at start and on
 * every change event until the component is removed.
 */
#include "game/lighting/SkyAmbience.h"

#include "engine/visual/Camera.h"
#include "game/lighting/DayTimeLighting.h"

void SkyAmbience::OnStart() {
  lightingChange = DayTimeLighting::LightingChange().Subscribe([this] { UpdateSky(); });
  UpdateSky();
}

void SkyAmbience::OnRemoved() { lightingChange.Reset(); }

void SkyAmbience::UpdateSky() {
  if (!camera) return;
  const bool night = DayTimeLighting::IsNight;
  camera->backgroundColor = night ? nightBackground : dayBackground;
  camera->ambientLight = night ? nightAmbient : dayAmbient;
}

#pragma once
// Start-up registration of the lighting folder's shared state: at every app start
// DayTimeLighting::IsNight is day again, its instance is empty and LightingChange loses its
// subscribers. The app and tests call it once before starting the host; calling it again
// changes nothing.
namespace Delvon {

void RegisterLighting();

}  // namespace Delvon

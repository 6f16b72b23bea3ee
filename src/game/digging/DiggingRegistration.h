#pragma once
// Start-up registration of the digging folder's shared state: at every app start the spot list
// is emptied, DiggingSpotSpawned loses its subscribers, the shared values of the detector, its
// visuals and the vibrations return to their defaults and DiggingTestingOverlay::instance is
// cleared. The app and tests call it once before starting the host; calling it again changes
// nothing.
namespace Delvon {

void RegisterDigging();

}  // namespace Delvon

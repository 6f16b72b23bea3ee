#pragma once
// Start-up registration of the digging folder's shared state: at every app start the spot list
// is emptied, DiggingSpotSpawned loses its subscribers, the detector's shared values return to
// their defaults and DiggingTestingOverlay::instance is cleared. The app and tests call it once
// before starting the host; calling it again changes nothing.
namespace Delvon {

void RegisterDigging();

}  // namespace Delvon

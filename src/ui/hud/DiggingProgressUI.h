#pragma once
// The digging progress bar that floats above the character while it digs: a world-space canvas
// switched on exactly while the controller digs, its filled image showing the depth still to
// dig (1 - progress, so it drains from full to empty). Every frame, and when edited in the
// scene editor, the canvas is placed at the character's position plus `offsetFromPlayer` and
// turned so that its forward axis points at the camera.
//
// Start switches the canvas off and subscribes to the controller's DiggingStateChanged (fill 0
// when a dig starts, 1 when it stops) and DiggingProgressChanged (dropped when removed). The
// controller reports the first progress in the step that starts the dig, so the 0 is not seen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Canvas;
class Image;
class Node;
}  // namespace Engine

namespace Delvon::Digging {

class Digging;

class DiggingProgressUI : public Engine::Component {
 public:
  // Settings (null references are skipped).
  Engine::Node* canvasTransform = nullptr;  // the world-space canvas carrying the bar
  Engine::Canvas* attacheddCanvas = nullptr;
  Engine::Node* playerTransform = nullptr;
  Engine::Vector3 offsetFromPlayer;          // world units
  Digging* digging = nullptr;
  Engine::Image* progressBar = nullptr;
  Engine::Node* cameraTransform = nullptr;

  void OnStart() override;
  void OnUpdate() override;
  void OnEdited() override;
  void OnRemoved() override;

 private:
  void OnDiggingStateChanged(bool isDigging);
  void FollowPlayer();

  Engine::Subscription stateChanged;
  Engine::Subscription progressChanged;
};

}  // namespace Delvon::Digging

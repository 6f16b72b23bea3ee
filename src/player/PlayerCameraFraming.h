#pragma once
// Frames the player's camera for the screen's shape. On a screen wide enough the camera's
// vertical field of view is `fieldOfView`; on a narrower one (a phone held upright) it widens
// just enough that a circle of `keepInView` world units around the target, on the target's
// ground, fills at most `fill` of the half screen from the middle, across and up and down, so
// the detector's range and what lies around the character stay on the screen. It never widens
// past `maxFieldOfView`. Recomputed after every frame's updates (and when edited), so a turned or
// resized screen is framed at once; the camera's position and rotation are left alone. Does
// nothing while the camera or the target is unset.
// Defaults: 60 degrees, a circle of 5 units filling 0.9, at most 100 degrees.
#include "engine/core/Component.h"

namespace Engine {
class Camera;
class Node;
}  // namespace Engine

class PlayerCameraFraming : public Engine::Component {
 public:
  // Settings.
  Engine::Camera* camera = nullptr;
  Engine::Node* target = nullptr;
  float fieldOfView = 60.0f;     // degrees, vertical, on a screen wide enough
  float keepInView = 5.0f;       // world units around the target
  float fill = 0.9f;             // share of the half screen the circle may take
  float maxFieldOfView = 100.0f;  // degrees

  // The vertical field of view (degrees) that frames the circle on a screen `aspect` (width over
  // height) wide, seen from where the camera stands now.
  float FieldOfViewFor(float aspect) const;

  void OnLateUpdate() override { Frame(); }
  void OnEdited() override { Frame(); }

 private:
  void Frame();
};

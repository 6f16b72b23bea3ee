#pragma once
// Frames the player's camera for the screen's shape. On a screen wide enough the camera's
// vertical field of view is `fieldOfView`; on a narrower one (a phone held upright) it widens
// just enough that a circle of `keepInView` world units around the target, on the target's
// ground, fills at most `fill` of the half screen from the middle, across and up and down, so
// the detector's range and what lies around the character stay on the screen. It never widens
// past `maxFieldOfView`. Recomputed after every frame's updates (and when edited), so a turned or
// resized screen is framed at once. Does nothing while the camera or the target is unset.
// Before widening, a screen too narrow to show `keepAcross` world units either side of the
// target (on its ground, filling `fill` of the half width) has the camera moved back along its
// view, by at most `maxPullBack` units, so a phone held upright still sees across the island
// without the distortion of a very wide view. The move is taken from where the camera was put
// this frame (the follower puts it back every frame); the rotation is left alone.
// Defaults: 60 degrees, a circle of 5 units filling 0.9, at most 100 degrees, no pull back.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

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
  float keepAcross = 0.0f;        // world units either side of the target, across the screen
  float maxPullBack = 0.0f;       // world units the camera may move back for them

  // How far back along its view the camera moves to show `keepAcross` on a screen `aspect` wide,
  // from where it stands before the move.
  float PullBackFor(float aspect) const;

  // The vertical field of view (degrees) that frames the circle on a screen `aspect` (width over
  // height) wide, seen from where the camera stands now.
  float FieldOfViewFor(float aspect) const;

  void OnLateUpdate() override { Frame(); }
  void OnEdited() override { Frame(); }

 private:
  void Frame();

  // Where the camera was put last, and how far back: a frame that finds it still there (nothing
  // moved it since) moves it from where it stood before, so the moves never add up.
  Engine::Vector3 placed;
  float pulledBack = 0.0f;

  // What the last framing was worked out from. A camera that follows at a fixed offset on an
  // unchanged screen needs the same framing every frame, so it is worked out again only when
  // one of these changes.
  struct Inputs {
    float aspect = 0, fieldOfView = 0, keepInView = 0, fill = 0, maxFieldOfView = 0, keepAcross = 0, maxPullBack = 0;
    Engine::Vector3 targetFromEye;
    Engine::Quaternion rotation;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  Inputs framedFrom;
  float framedBack = 0.0f, framedFieldOfView = 0.0f;
  bool framed = false;
};

#pragma once
// A perspective camera on the scene's camera node: it looks along its node's forward axis (+Z)
// with the node's up axis (+Y) up. The node's scale is ignored.
//
// The renderer draws through the main camera (see Main) onto the whole screen, first clearing to
// `backgroundColor`; `ambientLight` lights every lit surface it shows from all sides, so shapes
// stay readable where the sun does not reach and at night.
//
// Screen points are pixels with the origin at the bottom-left (as Input and Screen use them);
// their z is the depth along the camera's forward axis in world units (negative behind it).
//
// Defaults: vertical field of view 60 degrees, clip planes 0.3 and 1000, depth 0, a sky-blue
// background and a soft grey-blue ambient light.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/visual/Matrix4x4.h"

namespace Engine {

class Camera : public Component {
 public:
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  int depth = 0;
  Color backgroundColor{0.53f, 0.78f, 0.92f, 1.0f};
  Color ambientLight{0.45f, 0.47f, 0.55f, 1.0f};

  // The active and enabled camera with the lowest depth (the first enabled on a tie), or null.
  static Camera* Main();

  // Screen width over height; 1 while the screen has no size.
  static float ScreenAspect();

  // World to the camera's frame (+Z forward).
  Matrix4x4 WorldToCameraMatrix() const;
  // The camera's frame to clip space for an aspect ratio (default: the screen's).
  Matrix4x4 ProjectionMatrix() const { return ProjectionMatrix(ScreenAspect()); }
  Matrix4x4 ProjectionMatrix(float aspect) const;
  // Projection times view: world to clip space for the screen.
  Matrix4x4 WorldToClipMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  // A world point on the screen: x, y in pixels, z the depth in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point under a screen point at depth `screen.z` in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EnabledSlot enabledSlot;
};

}  // namespace Engine

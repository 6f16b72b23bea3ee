#pragma once
// Lights of the scene. `DirectionalLight` lights everything from the direction its node faces
// (the node's forward axis, +Z), like the sun; the renderer uses the main one (the first
// enabled, in enable order) and nothing when none is enabled, so disabling the sun makes night.
// `PointLight` lights what lies within `range` of its node, fading to nothing at the range (a
// lantern, a torch); the renderer uses the few nearest the camera (FramePacket::MaxPointLights).
// Defaults: white, intensity 1; a point light's range 6.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
};

class DirectionalLight : public Light {
 public:
  ~DirectionalLight() override;

  // The direction the light travels in (world), unit length.
  Vector3 Direction() const;

  // The first active and enabled directional light, or null.
  static DirectionalLight* Main();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EnabledSlot enabledSlot;
};

class PointLight : public Light {
 public:
  ~PointLight() override;

  float range = 6.0f;  // world units

  // Every active and enabled point light, in enable order.
  static EnabledList<PointLight>& Active();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EnabledSlot enabledSlot;
};

}  // namespace Engine

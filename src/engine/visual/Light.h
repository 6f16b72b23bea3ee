#pragma once
// Lights of the scene. `DirectionalLight` lights everything from the direction its node faces
// (the node's forward axis, +Z), like the sun; the renderer uses the main one (the first
// enabled, in enable order) and nothing when none is enabled, so disabling the sun makes night.
// Defaults: white, intensity 1.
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

}  // namespace Engine

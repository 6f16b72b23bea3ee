#pragma once
// A water surface: a square of `size` units centred under its node, at the node's height,
// drawn with gentle moving waves (the surface stays flat for anything that walks or floats:
// the waves are only shading). Ground exactly at the water's height is drawn above it; place the
// water below the ground (the island tiles' beaches meet it at y = -0.35) so beaches show.
// Defaults: a 400-unit square of sea blue.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Color.h"

namespace Engine {

class Water : public Component {
 public:
  ~Water() override;

  Color color{0.16f, 0.52f, 0.78f, 1.0f};
  Color deepColor{0.07f, 0.30f, 0.55f, 1.0f};  // seen far away and between the waves
  float size = 400.0f;
  float waveScale = 1.0f;  // wave length multiplier; larger is broader
  float waveSpeed = 1.0f;

  // Active and enabled water surfaces, in enable order.
  static EnabledList<Water>& ActiveSurfaces();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EnabledSlot enabledSlot;
};

}  // namespace Engine

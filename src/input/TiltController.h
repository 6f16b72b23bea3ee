#pragma once
// Samples the device's accelerometer every frame and hands out the last sample. With
// `enableTilt` false it stops sampling and keeps the last value (zero if it never sampled).
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class TiltController : public Engine::Component {
 public:
  Engine::Vector3 inputVector{};
  bool enableTilt = true;

  Engine::Vector3 GetTilt() const { return inputVector; }

  void OnUpdate() override;
};

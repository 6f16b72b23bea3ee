#pragma once
// The sky of a camera by day and by night: its background and the ambient light that reaches
// every lit surface follow DayTimeLighting::IsNight, so a night level is dark where no lamp
// shines. It matches the flag when it starts and after every DayTimeLighting::LightingChange.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace Engine {
class Camera;
}

class SkyAmbience : public Engine::Component {
 public:
  // Settings; the day values default to the camera's own.
  Engine::Camera* camera = nullptr;  // null is skipped
  Engine::Color dayBackground{0.53f, 0.78f, 0.92f, 1.0f};
  Engine::Color dayAmbient{0.45f, 0.47f, 0.55f, 1.0f};
  Engine::Color nightBackground{0.02f, 0.03f, 0.08f, 1.0f};
  Engine::Color nightAmbient{0.13f, 0.15f, 0.26f, 1.0f};

  void OnStart() override;
  void OnRemoved() override;

 private:
  void UpdateSky();

  Engine::Subscription lightingChange;
};

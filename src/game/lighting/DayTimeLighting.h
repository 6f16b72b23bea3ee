#pragma once
// The time of day of a level. One per scene: when it is created it becomes `instance` and, with
// `chanceForNight` on, may pick the time of day with two draws of the global random source:
// the first above 0.5 makes it night; otherwise a second one at 0.5 or below makes it day, and
// above 0.5 switches nothing (so night 1/2, day 1/4, unchanged 1/4). Without `chanceForNight`
// nothing is switched and the scene keeps the time of day of the scene before it.
//
// MakeItNight()/MakeItDay() set IsNight, disable/enable the main light (`attachedLight`) of
// `instance` and then raise LightingChange, also when the flag did not change. With no live
// instance (none created yet, or its scene gone) they set the flag and raise the event only.
//
// IsNight outlives scenes; it is false at every app start, when `instance` is empty and
// LightingChange loses its subscribers (Delvon::RegisterLighting()).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Light;
class Node;
}  // namespace Engine

class DayTimeLighting : public Engine::Component {
 public:
  struct LightSetting {
    Engine::Color LightColor = Engine::Color::White();
    Engine::Vector2 LightAngle;
  };

  // Shared state.
  static Engine::Ref<DayTimeLighting> instance;  // the component created last
  static inline bool IsNight = false;
  // Raised at the end of every switch to day or night.
  static Engine::Event<>& LightingChange();

  // Settings. Those marked "kept" are carried for the scene and read by nothing.
  bool chanceForNight = false;
  Engine::Node* attachedTransform = nullptr;  // kept
  Engine::Light* attachedLight = nullptr;     // the scene's main light; null is skipped
  LightSetting day;                           // kept
  LightSetting night;                         // kept

  static void MakeItNight();
  static void MakeItDay();

  // The app-start reset of the shared state.
  static void ResetSharedState();

  void OnCreated() override;

 private:
  static void Switch(bool night);
};

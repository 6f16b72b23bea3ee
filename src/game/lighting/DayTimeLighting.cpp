#include "game/lighting/DayTimeLighting.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/visual/Light.h"

Engine::Ref<DayTimeLighting> DayTimeLighting::instance;

namespace {

// Never destroyed: lights still alive at exit must not outlive the event they hold.
std::unique_ptr<Engine::Event<>>& ChangeEvent() {
  static auto* holder = new std::unique_ptr<Engine::Event<>>(std::make_unique<Engine::Event<>>());
  return *holder;
}

}  // namespace

Engine::Event<>& DayTimeLighting::LightingChange() { return *ChangeEvent(); }

void DayTimeLighting::ResetSharedState() {
  IsNight = false;
  instance.Reset();
  // A fresh event: the old one's subscriptions expire with it.
  ChangeEvent() = std::make_unique<Engine::Event<>>();
}

void DayTimeLighting::MakeItNight() { Switch(true); }

void DayTimeLighting::MakeItDay() { Switch(false); }

void DayTimeLighting::Switch(bool night) {
  IsNight = night;
  if (DayTimeLighting* current = instance.TryGet(); current && current->attachedLight)
    current->attachedLight->SetEnabled(!night);
  LightingChange().Invoke();
}

void DayTimeLighting::OnCreated() {
  instance = this;
  if (!chanceForNight) return;
  if (Engine::Random::Value() > 0.5f) {
    MakeItNight();
  } else if (Engine::Random::Value() <= 0.5f) {
    MakeItDay();
  }
}

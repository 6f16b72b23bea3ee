#pragma once
// Keeps what a first start must not offer before consent behind the privacy gate: `target`, a
// node the scene builds inactive, is activated as soon as the privacy policy is accepted (at the
// start when it already is, else checked frame by frame as the analytics initialisers do), and
// the component then switches itself off. The main menu's daily-reward calendar waits behind
// it, so a first start asks for consent before any prize is offered or paid.
#include "engine/core/Component.h"

namespace Engine {
class Node;
}

namespace Delvon::Services {

class AfterConsent : public Engine::Component {
 public:
  // Settings.
  Engine::Node* target = nullptr;  // in the same scene; null: nothing waits

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Check();
};

}  // namespace Delvon::Services

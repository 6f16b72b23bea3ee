#pragma once
// The ids of the character animator's parameters, each the animator's hash of its name.
// The animator also has the triggers "Dead" and "Revive", set by name.
#include "engine/visual/Animator.h"

struct AnimHash {
  static constexpr int Chopping = Engine::Animator::StringToHash("Chopping");  // bool
  static constexpr int ChopSpeed = Engine::Animator::StringToHash("Chop Speed");
  static constexpr int ForwardSpeed = Engine::Animator::StringToHash("Forward Speed");  // float
  static constexpr int IsController = Engine::Animator::StringToHash("Is Controlled");
  static constexpr int Victory = Engine::Animator::StringToHash("Victory");  // trigger
  static constexpr int ChopIndex = Engine::Animator::StringToHash("ChopIndex");
};

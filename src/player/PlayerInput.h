#pragma once
// Reads the joystick every frame and hands it to the movement controller: a dead zone on
// |vertical| + |horizontal| (inclusive: a sum equal to `deadzone` is still zero input), an
// ease-out response 1 - (1 - m)^3 on the deflection's length, and the running trail started
// on the first frame with input and stopped on the first frame without.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "player/PlayerCharacterInputs.h"

namespace Engine {
class Node;
class ParticleSystem;
}  // namespace Engine

namespace Corvane::Players {

class PlayerMovement;

class PlayerInput : public Engine::Component {
 public:
  // Settings.
  Engine::Node* CameraFollowPoint = nullptr;  // carried for the scene; nothing reads it
  PlayerMovement* Character = nullptr;
  float deadzone = 0.01f;
  Engine::ParticleSystem* runningTrail = nullptr;  // the dust at the feet; optional

  void OnUpdate() override { HandleCharacterInput(); }

  // One frame's reading of the joystick's shared deflection.
  void HandleCharacterInput();
  // The same for given axes (vertical v, horizontal h).
  void HandleCharacterInput(float vertical, float horizontal);

  // Clamps each component into [-1, 1], then scales the vector to length Curve(its length).
  static void ApplyCurve(Engine::Vector2& input);
  // 1 - (1 - f)^3.
  static float Curve(float f);

  bool ParticlesOn() const { return particlesOn; }
  const PlayerCharacterInputs& CharacterInputs() const { return _characterInputs; }

 private:
  PlayerCharacterInputs _characterInputs;
  bool particlesOn = false;
};

}  // namespace Corvane::Players

/*
 * Turns the two joystick axes into one shaped input record and passes it to the character. The
 * dead zone gates both the record and the running trail. A zero record is sent too, because the
 * character keeps its last input until a new one replaces it.
 */
#include "player/PlayerInput.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/visual/ParticleSystem.h"
#include "input/JoystickMovement.h"
#include "player/PlayerMovement.h"

namespace Corvane::Players {

using Engine::Vector2;

void PlayerInput::HandleCharacterInput() {
  HandleCharacterInput(JoystickMovement::VerticalInput(), JoystickMovement::HorizontalInput());
}

void PlayerInput::HandleCharacterInput(float vertical, float horizontal) {
  Vector2 input;
  if (std::fabs(vertical) + std::fabs(horizontal) <= deadzone) {
    if (particlesOn) {
      particlesOn = false;
      if (runningTrail) runningTrail->Stop();
    }
  } else {
    input = Vector2(vertical, horizontal);
    ApplyCurve(input);
    if (!particlesOn) {
      particlesOn = true;
      if (runningTrail) runningTrail->Play();
    }
  }
  _characterInputs.MoveAxisForward = input.x;
  _characterInputs.MoveAxisRight = input.y;
  if (Character) Character->SetInputs(_characterInputs);
}

void PlayerInput::ApplyCurve(Vector2& input) {
  const Vector2 clamped(Engine::Mathf::Clamp(input.x, -1.0f, 1.0f),
                        Engine::Mathf::Clamp(input.y, -1.0f, 1.0f));
  // A full diagonal (1, 1) has length 1.414, for which the curve gives about 1.071; SetInputs
  // later caps the length at 1.
  input = clamped.Normalized() * Curve(clamped.Magnitude());
}

float PlayerInput::Curve(float f) {
  const float rest = 1.0f - f;
  return 1.0f - rest * rest * rest;
}

}  // namespace Corvane::Players

#pragma once
// The joystick reading handed from PlayerInput to PlayerMovement every frame, copied by value.
// All zero by default; PlayerInput never writes `CameraRotation`, so it stays the zero
// quaternion, which leaves directions unchanged when applied.
#include "engine/math/Quaternion.h"

struct PlayerCharacterInputs {
  float MoveAxisForward = 0.0f;       // -1..1, the joystick's vertical axis
  float MoveAxisRight = 0.0f;         // -1..1, the joystick's horizontal axis
  Engine::Quaternion CameraRotation;  // the frame the axes are read in
};

/*
 * Copies the accelerometer reading into inputVector on each enabled update.
 */
#include "input/TiltController.h"

#include "engine/platform/Input.h"

void TiltController::OnUpdate() {
  if (enableTilt) inputVector = Engine::Input::Acceleration();
}

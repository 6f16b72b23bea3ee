/*
 * The offset is never rotated, so a turning target does not swing the camera.
 */
#include "player/PlayerCamera.h"

#include "engine/core/Node.h"

void PlayerCamera::Follow() {
  if (!target || !attachedTransform) return;
  attachedTransform->SetPosition(target->Position() + offset);
}

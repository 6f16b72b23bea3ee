/*
 * Turns the controller's two events into the bar's fill and the canvas's on/off state, while each
 * update or edit places the canvas anew. The handlers capture `this`, so their subscriptions are
 * kept in members and dropped on removal. Without a controller the canvas stays off from the
 * start.
 */
#include "ui/hud/DiggingProgressUI.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/Node.h"
#include "game/digging/Digging.h"

namespace Delvon::Digging {

void DiggingProgressUI::OnStart() {
  if (attacheddCanvas) attacheddCanvas->SetEnabled(false);
  if (!digging) return;
  stateChanged = digging->DiggingStateChanged.Subscribe(
      [this](bool isDigging, Engine::Vector3 /*position*/) { OnDiggingStateChanged(isDigging); });
  progressChanged = digging->DiggingProgressChanged.Subscribe([this](float progress) {
    // A progress of 0.25 gives a fill of 0.75.
    if (progressBar) progressBar->SetFillAmount(1.0f - progress);
  });
}

void DiggingProgressUI::OnRemoved() {
  stateChanged.Reset();
  progressChanged.Reset();
}

void DiggingProgressUI::OnUpdate() { FollowPlayer(); }

void DiggingProgressUI::OnEdited() { FollowPlayer(); }

void DiggingProgressUI::OnDiggingStateChanged(bool isDigging) {
  if (progressBar) progressBar->SetFillAmount(isDigging ? 0.0f : 1.0f);
  if (attacheddCanvas) attacheddCanvas->SetEnabled(isDigging);
}

void DiggingProgressUI::FollowPlayer() {
  if (!canvasTransform) return;
  // Moved first, so that LookAt turns the canvas from its new position.
  if (playerTransform) canvasTransform->SetPosition(playerTransform->Position() + offsetFromPlayer);
  if (cameraTransform) canvasTransform->LookAt(cameraTransform->Position());
}

}  // namespace Delvon::Digging

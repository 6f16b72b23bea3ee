/*
 * Two events and a per-frame look at the end screen's canvas feed one latch, levelOver, which
 * nothing here clears; Show derives both controls' visibility from it.
 */
#include "ui/LevelEndControls.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/DiggingSpots.h"
#include "ui/screens/EndScreen.h"

void LevelEndControls::OnStart() {
  if (countDownTimer) timeUp = countDownTimer->NoTimeLeft.Subscribe([this] { levelOver = true; });
  if (diggingSpots)
    spotCount = diggingSpots->DiggingSpotCountChanged.Subscribe([this](int left) {
      if (left == 0) levelOver = true;
    });
  if (upgradesButton)
    reopen = upgradesButton->onClick.Subscribe([this] {
      if (endScreen) {
        endScreen->Reopen();
      } else if (endScreenCanvas) {
        endScreenCanvas->SetEnabled(true);
      }
    });
  Show();
}

void LevelEndControls::OnUpdate() {
  // Polled, so the canvas counts however it was switched on, and closing it later leaves the level
  // over.
  if (!levelOver && endScreenCanvas && endScreenCanvas->IsEnabled()) levelOver = true;
  Show();
}

void LevelEndControls::Show() {
  if (continueControl && continueControl->IsActiveSelf() != levelOver) continueControl->SetActive(levelOver);
  if (upgradesButton) {
    // Without endScreenCanvas the button stays hidden, even when endScreen is set.
    const bool reopenable = levelOver && endScreenCanvas && !endScreenCanvas->IsEnabled();
    Engine::Node& node = upgradesButton->GetNode();
    if (node.IsActiveSelf() != reopenable) node.SetActive(reopenable);
  }
}

void LevelEndControls::OnRemoved() {
  // The handlers capture this, so their subscriptions are let go on removal.
  timeUp = {};
  spotCount = {};
  reopen = {};
}

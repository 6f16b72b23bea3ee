#include "ui/hud/FirstPlayHintUI.h"

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/io/PreferencesRecord.h"
#include "engine/io/PreferencesStore.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "input/JoystickMovement.h"
#include "services/GameTimeHold.h"
#include "ui/hud/HudNoticeUI.h"

void FirstPlayHintUI::OnCreated() {
  Engine::ReadPreferencesRecord(SaveKey, data);
  // Hidden until the first update has looked at what covers the level.
  if (shown) shown->SetActive(false);
  showing = Lesson::None;
}

void FirstPlayHintUI::OnStart() {
  if (digging)
    diggingStateChanged = digging->DiggingStateChanged.Subscribe([this](bool isDigging, Engine::Vector3) {
      if (isDigging) Learnt(true);
    });
}

// After the frame's updates and frame tasks, so a screen that opens this frame already hides it.
void FirstPlayHintUI::OnLateUpdate() {
  if (!data.WalkHintDone && JoystickMovement::InputMagnitude() > 0.0f) Learnt(false);
  Lesson lesson = Lesson::None;
  if (!Covered()) {
    if (!data.WalkHintDone) {
      lesson = Lesson::Walk;
    } else if (!data.DigHintDone && SpotInRange()) {
      lesson = Lesson::Dig;
    }
  }
  Show(lesson);
  // Every lesson learnt: nothing is left to look at in this level.
  if (data.WalkHintDone && data.DigHintDone) SetEnabled(false);
}

void FirstPlayHintUI::OnRemoved() { diggingStateChanged.Reset(); }

bool FirstPlayHintUI::Covered() const {
  if (Delvon::Services::GameTimeHold::IsHeld()) return true;
  for (const Engine::Canvas* screen : screens)
    if (screen && screen->IsEnabled() && screen->GetNode().IsActiveInHierarchy()) return true;
  if (countDownTimer && !countDownTimer->IsEnabled()) return true;
  if (notice && notice->IsShowing()) return true;
  return digging && (digging->IsLevelFinished() || digging->IsDigging());
}

bool FirstPlayHintUI::SpotInRange() const {
  if (!detector || Delvon::Digging::DiggingSpots::GetDiggingSpotCount() == 0) return false;
  Delvon::Digging::DiggingSpot* spot = nullptr;
  return detector->FindDiggingPosition(spot);
}

void FirstPlayHintUI::Learnt(bool dug) {
  const SaveData before = data;
  data.WalkHintDone = true;
  if (dug) data.DigHintDone = true;
  if (data.WalkHintDone == before.WalkHintDone && data.DigHintDone == before.DigHintDone) return;
  // On disk at once: a player who quits right after learning is not taught again.
  Engine::WritePreferencesRecord(SaveKey, data);
  Engine::PreferencesStore::Flush();
}

void FirstPlayHintUI::Show(Lesson lesson) {
  if (lesson == Lesson::Dig && text) {
    // The detector's mode may change while the hint shows (the tuning console).
    const std::string_view wanted = Delvon::Digging::DiggingSpotDetector::FingerLiftTrigger ? ManualDigText : DigText;
    if (text->text != wanted) text->text = std::string(wanted);
  }
  if (lesson == showing) return;
  showing = lesson;
  if (lesson == Lesson::Walk && text) text->text = std::string(WalkText);
  if (shown) shown->SetActive(lesson != Lesson::None);
}

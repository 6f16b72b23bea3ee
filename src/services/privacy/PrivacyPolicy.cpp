/*
 * Shows the policy and holds game time until the player accepts, then stores the acceptance. The
 * static record is loaded on creation and decides whether the canvas and the hold are needed, so a
 * later gate with a stored acceptance lets play go on.
 */
#include "services/privacy/PrivacyPolicy.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/io/PreferencesRecord.h"
#include "engine/io/PreferencesStore.h"
#include "services/GameTimeHold.h"

namespace Delvon::Services {

PrivacyPolicy::SaveData PrivacyPolicy::data;

void PrivacyPolicy::Load() {
  // A missing key leaves the record in memory as it is, including an acceptance from earlier in
  // this run.
  if (!Engine::PreferencesStore::HasKey(SaveKey)) return;
  // Reading into a fresh record keeps old values in data from showing through for omitted fields.
  SaveData loaded;  // fields the text leaves out take their defaults
  Engine::ReadPreferencesRecord(SaveKey, loaded);
  data = loaded;
}

void PrivacyPolicy::OnCreated() {
  Load();
  const bool accepted = data.PrivacyPolicyAccepted;
  if (attachedCanvas) attachedCanvas->SetEnabled(!accepted);
  if (accepted) {
    GameTimeHold::Release(HoldName);
  } else {
    GameTimeHold::Hold(HoldName);
  }
}

void PrivacyPolicy::OnStart() {
  if (attachedButton) buttonPressed = attachedButton->onClick.Subscribe([this] { OnButtonPressed(); });
}

void PrivacyPolicy::OnButtonPressed() {
  data.PrivacyPolicyAccepted = true;
  Engine::WritePreferencesRecord(SaveKey, data);
  // Comes after the write so that the flush includes the new acceptance.
  Engine::PreferencesStore::Flush();
  GetNode().SetActive(false);
  GameTimeHold::Release(HoldName);
}

void PrivacyPolicy::OnFocusChanged(bool hasFocus) {
  if (!hasFocus) Engine::PreferencesStore::Flush();
}

void PrivacyPolicy::OnPauseChanged(bool paused) {
  if (paused) Engine::PreferencesStore::Flush();
}

void PrivacyPolicy::OnQuit() { Engine::PreferencesStore::Flush(); }

void PrivacyPolicy::OnRemoved() {
  buttonPressed.Reset();
  // Covers a gate removed before acceptance, whose hold would otherwise remain with no button left
  // to end it.
  GameTimeHold::Release(HoldName);
  Engine::PreferencesStore::Flush();
}

void PrivacyPolicy::RegisterHooks() { Engine::Hooks::AddStaticReset(&PrivacyPolicy::ResetStaticState); }

}  // namespace Delvon::Services

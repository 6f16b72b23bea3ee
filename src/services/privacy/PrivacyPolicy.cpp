#include "services/privacy/PrivacyPolicy.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/io/PreferencesStore.h"
#include "services/GameTimeHold.h"

namespace Delvon::Services {

PrivacyPolicy::SaveData PrivacyPolicy::data;

void PrivacyPolicy::Load() {
  if (!Engine::PreferencesStore::HasKey(SaveKey)) return;
  SaveData loaded;
  std::string error;
  if (!Engine::Json::FromJsonOverwrite(Engine::PreferencesStore::GetString(SaveKey), loaded, &error)) {
    Engine::Log::Error("Preferences value \"{0}\" is damaged ({1}); defaults in use", std::string(SaveKey), error);
    loaded = SaveData{};
  }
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
  Engine::PreferencesStore::SetString(SaveKey, Engine::Json::ToJson(data));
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
  GameTimeHold::Release(HoldName);
  Engine::PreferencesStore::Flush();
}

void PrivacyPolicy::RegisterHooks() { Engine::Hooks::AddStaticReset(&PrivacyPolicy::ResetStaticState); }

}  // namespace Delvon::Services

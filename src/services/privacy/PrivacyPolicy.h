#pragma once
// The consent gate: before any analytics service starts, the player accepts the privacy policy.
// A scene component that shows the policy canvas and holds game time (GameTimeHold, under
// "privacy-policy") until the accept button is pressed, and remembers the acceptance in the
// preferences store under "PrivacyPolicySave" (a JSON object of SaveData's fields).
//
// - Created: the record is read over the defaults from the preferences text (a missing key
//   keeps the defaults; a damaged text is logged once, removed and the defaults used). Not accepted: the
//   canvas is shown and game time held. Accepted: the canvas is hidden and the gate's hold let go.
// - Started: listens to the button; removed: stops listening and lets go of its hold (a gate
//   no longer in the scene stops nothing).
// - Accept: the record says accepted and is written, the preferences are flushed at once, the
//   gate's own node is deactivated and its hold let go.
// - The preferences are flushed when the app loses focus, is paused or quits while the gate is
//   active, and when it is removed: a window closed without a focus change keeps the consent.
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/io/Json.h"

namespace Engine {
class Button;
class Canvas;
}  // namespace Engine

namespace Delvon::Services {

class PrivacyPolicy : public Engine::Component {
 public:
  struct SaveData {
    bool PrivacyPolicyAccepted = false;

    static constexpr auto Fields() {
      return std::make_tuple(Engine::Field("PrivacyPolicyAccepted", &SaveData::PrivacyPolicyAccepted));
    }
  };

  static constexpr const char* SaveKey = "PrivacyPolicySave";
  static constexpr const char* HoldName = "privacy-policy";

  // Settings (null references are skipped).
  Engine::Canvas* attachedCanvas = nullptr;
  Engine::Button* attachedButton = nullptr;

  static bool PrivacyPolicyAccepted() { return data.PrivacyPolicyAccepted; }
  static const SaveData& Data() { return data; }

  void OnButtonPressed();

  void OnCreated() override;
  void OnStart() override;
  void OnFocusChanged(bool hasFocus) override;
  void OnPauseChanged(bool paused) override;
  void OnQuit() override;
  void OnRemoved() override;

  static void ResetStaticState() { data = SaveData{}; }
  static void RegisterHooks();

 private:
  static void Load();

  static SaveData data;
  Engine::Subscription buttonPressed;
};

}  // namespace Delvon::Services

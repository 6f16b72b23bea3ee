#pragma once
// The first-play hint: one line of text over the level that teaches what a new player cannot
// guess, one lesson at a time.
// - Walk: WalkText until the joystick first moves the character.
// - Dig: once walking is learnt, while the detector finds a spot within its range, how to dig:
//   DigText in the detector's automatic mode, ManualDigText in its manual mode (the mode is read
//   every frame, so the console's switch changes the text at once).
// A lesson is done once the player has done it (walked; started a dig, which also counts as
// having walked). Done, it is remembered in the preferences store under "FirstPlayHintSave" (a
// JSON object of SaveData's fields), written and flushed at once, so no later level or start
// shows it again. The record is read when the component is created; a missing key keeps the
// defaults, a damaged one is logged once and removed.
//
// The hint takes no touch. It hides while anything lies over the level: one of `screens` is up
// (enabled and active), or game time is held (the privacy gate, the rate pop-up, the
// welcome-back window), and once the level is over (the timer has stopped); and it waits while
// `notice`, which shares its place, shows.
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/io/Json.h"

namespace Engine {
class Canvas;
class Node;
class TextLabel;
}  // namespace Engine
namespace Delvon::Digging {
class CountDownTimer;
class Digging;
class DiggingSpotDetector;
}  // namespace Delvon::Digging

class HudNoticeUI;

class FirstPlayHintUI : public Engine::Component {
 public:
  struct SaveData {
    bool WalkHintDone = false;
    bool DigHintDone = false;
    static constexpr auto Fields() {
      return std::make_tuple(Engine::Field("WalkHintDone", &SaveData::WalkHintDone),
                             Engine::Field("DigHintDone", &SaveData::DigHintDone));
    }
  };

  enum class Lesson { None, Walk, Dig };

  static constexpr std::string_view SaveKey = "FirstPlayHintSave";
  static constexpr std::string_view WalkText = "Drag to walk";
  static constexpr std::string_view DigText = "Treasure near! Stand still where the rings turn green to dig";
  static constexpr std::string_view ManualDigText = "Treasure near! Lift your finger where the rings turn green to dig";

  // Settings (null references are skipped).
  Engine::Node* shown = nullptr;  // switched on while a lesson shows: the text and its backdrop
  Engine::TextLabel* text = nullptr;
  Delvon::Digging::DiggingSpotDetector* detector = nullptr;
  Delvon::Digging::Digging* digging = nullptr;
  Delvon::Digging::CountDownTimer* countDownTimer = nullptr;
  const HudNoticeUI* notice = nullptr;
  std::vector<Engine::Canvas*> screens;  // the level's own screens over the game

  // The lesson on screen after the last update.
  Lesson Showing() const { return showing; }
  const SaveData& Data() const { return data; }

  void OnCreated() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void OnRemoved() override;

 private:
  bool Covered() const;
  bool SpotInRange() const;
  void Learnt(bool dug);
  void Show(Lesson lesson);

  SaveData data;
  Lesson showing = Lesson::None;
  Engine::Subscription diggingStateChanged;
};

#pragma once
// The HUD's dug-spot counter: "dug/total" in a text label (for example 0/7), the total being
// the spots live when it started. Every time a dig stops, finished or not, the spot icon pulses
// to its resting (x, y) scale times `iconScaleChange` over half of `iconChangeDuration` and back
// over the other half (depth scale 0: the icon is flat), and the text is written again from
// the spots left. A dig starting changes nothing. It only reads the spot list's count.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace Engine {
class RectTransform;
class TextLabel;
}  // namespace Engine

namespace Delvon::Digging {

class Digging;
class DiggingSpots;

class DiggingSpotCounterUI : public Engine::Component {
 public:
  // Settings (null references are skipped).
  DiggingSpots* diggingSpots = nullptr;  // not read: the count is the shared list's
  Digging* digging = nullptr;
  Engine::TextLabel* textField = nullptr;
  Engine::RectTransform* icon = nullptr;
  float iconScaleChange = 0;     // the icon's resting scale times this at the top of a pulse
  float iconChangeDuration = 0;  // seconds of a whole pulse, out and back

  int FullDiggingSpotCount() const { return fullDiggingSpotCount; }
  const std::string& Suffix() const { return suffix; }

  void OnStart() override;
  void OnRemoved() override;

 private:
  void OnDiggingStateChanged(bool isDigging);
  void WriteText(int dug);
  void PulseIcon();

  int fullDiggingSpotCount = 0;
  [[maybe_unused]] int remainingDiggingSpotCount = 0;
  Engine::Vector2 iconDefaultScale;
  std::string suffix = "/10";  // "/" and the total, set at start

  Engine::Subscription stateChanged;
};

}  // namespace Delvon::Digging

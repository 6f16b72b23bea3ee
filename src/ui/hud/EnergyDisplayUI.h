#pragma once
// The HUD's energy bar: every frame the filled image shows the energy as a share of the
// maximum, the label beside it the same share as a whole percentage ("45%", halves to even:
// 12.5 -> 12), rewritten only when that percentage changes, and the low-energy warning is on
// while the share is at or below `warningTreshold` but not yet 0. It only reads the energy.
#include "engine/core/Component.h"

namespace Engine {
class Image;
class TextLabel;
}  // namespace Engine

class EnergyDisplayUI : public Engine::Component {
 public:
  // Settings (null references are skipped).
  Engine::Image* fillBar = nullptr;
  Engine::TextLabel* percentageField = nullptr;
  float warningTreshold = 0;  // share of the maximum, 0 to 1
  Engine::TextLabel* lowEnergyWarning = nullptr;

  // The percentage last written; 0 before any, so a first 0 leaves the label's own text.
  int PreviousValue() const { return previousValue; }

  void OnUpdate() override;

 private:
  int previousValue = 0;
};

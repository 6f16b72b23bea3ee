#pragma once
// The HUD's island caption: `prefix`, a blank and the number of the island being played (the
// islands completed plus one, so "Island 1" on the first), written once when it starts.
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class TextLabel;
}

class IslandLevelDisplay : public Engine::Component {
 public:
  // Settings (a null label is skipped).
  Engine::TextLabel* textField = nullptr;
  std::string prefix = "Island";

  void OnStart() override;
};

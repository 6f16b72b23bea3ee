#include "ui/hud/IslandLevelDisplay.h"

#include <cstdint>

#include "engine/canvas/TextLabel.h"
#include "engine/math/Format.h"
#include "game/state/DiggingLevelProgress.h"

void IslandLevelDisplay::OnStart() {
  if (!textField) return;
  // Widened first: the island level may be the largest int.
  const std::int64_t island = std::int64_t{Delvon::Digging::DiggingLevelProgress::CurrentDiggingLevel()} + 1;
  textField->text = Engine::Format("{0} {1}", prefix, island);
}

#pragma once
// Sends a guide trail from the character to every remaining spot when the guide button is
// pressed, and stops the trails 8 s later or as soon as a dig ends.
//
// When it starts it counts the undug spots, makes that many copies of `proto` (children of its
// node) and stops them all. StartGuiding(): guider i guides from the character's position to
// undug spot i of the shared list (a guider belongs to an index, not to a spot; guiders beyond
// the spots left stay idle), and a frame task stops every guider 8 s of game time later. Each
// press has its own task, so the first press's task also stops the trails of a later press.
// Every digging state change recounts the spots; a dig ending stops every guider at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/hints/TreasureGuider.h"

namespace Engine {
class Node;
}
namespace Delvon::Digging {
class Digging;
class DiggingSpots;
}  // namespace Delvon::Digging

class TreasureGuideManager : public Engine::Component {
 public:
  static constexpr float GuideDuration = 8.0f;

  // Settings. Those marked "kept" are carried for the scene and read by nothing.
  Engine::Template<TreasureGuider> proto;
  Delvon::Digging::DiggingSpots* diggingSpots = nullptr;  // kept: the spots come from the shared list
  Delvon::Digging::Digging* digging = nullptr;
  Engine::Node* playerTransform = nullptr;

  void StartGuiding();

  const std::vector<Engine::Ref<TreasureGuider>>& Guiders() const { return treasureGuiders; }
  int TreasureCount() const { return treasureCount; }

  void OnStart() override;
  void OnRemoved() override;

 private:
  void StopAllGuides();
  Engine::FrameTask StopGuidingLater();

  std::vector<Engine::Ref<TreasureGuider>> treasureGuiders;
  int treasureCount = 0;
  Engine::Subscription diggingStateChanged;
};

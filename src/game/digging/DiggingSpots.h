#pragma once
// The spot list: buries a level's treasure. When the component is created (during the scene
// build, before any component of the scene starts) it scatters spots over a rectangle with the
// Poisson-disc sampler and keeps the live ones in one shared list that the whole game reads.
//
// Placement, once: the shared list is cleared; the random state is the low 32 bits of the wall
// clock's ticks stepped once (XorShift32::FromSeed); the sampler fills `points` with spacing
// `objectRadius` over `area` (8 attempts per spawn point); each point (x, y), in the sampler's
// order, becomes the world position (x, -0.37, y) + `centerOffset` and is skipped when some
// excluded object lies closer to it than `minDistanceToPlayer` (exactly that far is accepted);
// every other point gets a copy of `diggingSpotProto`, and placement stops once the list holds
// exactly `maxAmountOfSpots` (never for 0 or less). No event fires during placement.
//
// A level that places no spot at all has nothing to dig and is over at once: in the frame after
// the level starts, DiggingSpotCountChanged(0) fires once (without DiggingSpotRemoved), so the
// end screen and the analytics see a finished level. Nothing is paid and no island level is won.
//
// The shared list outlives scenes and is emptied at the start of every placement; a spot also
// leaves it when its node is removed (the level scene unloads), so the list never holds a
// removed spot. The numeric settings default to 0 (the scene sets them); the template's depth
// defaults to 9.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/digging/DiggingSpot.h"
#include "generation/XorShift32.h"

namespace Engine {
class Node;
}

namespace Delvon::Digging {

// The spot template: the depth every copy gets and the node template it is copied from.
struct DiggingSpotProto {
  float Depth = 9;
  Engine::Template<DiggingSpot> spot;

  // A copy at `position` whose Depth is this Depth; null when no template is set.
  DiggingSpot* Instantiate(Engine::Vector3 position) const;
};

// The standard spot template: a root node "Digging Spot" with a DiggingSpot and a child node
// "Model" for its look. `decorate`, when given, runs on every copy (the scene gives the model
// its renderer there).
Engine::Template<DiggingSpot> MakeDiggingSpotTemplate(
    std::function<void(DiggingSpot& spot, Engine::Node& model)> decorate = {});

class DiggingSpots : public Engine::Component {
 public:
  // Settings.
  int maxAmountOfSpots = 0;                     // 0 or less: no limit
  DiggingSpotProto diggingSpotProto;
  std::vector<Engine::Node*> excludedObjects;   // no spot closer than minDistanceToPlayer; null entries are skipped
  float minDistanceToPlayer = 0;
  Engine::Vector3 centerOffset;                 // world position of the rectangle's origin corner
  Engine::Vector2 area;                         // x along world X, y along world Z
  float objectRadius = 0;                       // minimum distance between two spots

  // Fired by every RemovePosition: the spots left, then the removed spot's world position. The
  // count also fires once with 0 when the level placed no spot.
  Engine::Event<int> DiggingSpotCountChanged;
  Engine::Event<Engine::Vector3> DiggingSpotRemoved;

  // The live spots, in placement order.
  static int GetDiggingSpotCount();
  // The live spot at `index`; an index outside 0..count-1 is a programming error.
  static DiggingSpot* GetDiggingSpot(int index);
  // The whole shared list, for readers that walk it every frame.
  static const std::vector<DiggingSpot*>& LiveSpots() { return SharedList(); }
  // Takes the spot out of the shared list (nothing changes when it is not there), then fires
  // DiggingSpotCountChanged with the new count and DiggingSpotRemoved with the spot's world
  // position (the origin for null). The spot's node stays in the scene.
  void RemovePosition(DiggingSpot* spot);
  // Whether no excluded object lies strictly closer to `point` than minDistanceToPlayer.
  bool IsFarEnoughFromExlusionObject(Engine::Vector3 point) const;

  // The sampler's output of the placement, and the random state it left.
  const std::vector<Engine::Vector2>& Points() const { return points; }
  XorShift32 RandomState() const { return value; }

  // Empties the shared list (the app-start reset).
  static void ResetSharedState();

  void OnCreated() override;
  void OnStart() override;

 private:
  friend class DiggingSpot;
  static std::vector<DiggingSpot*>& SharedList();
  static void Unlist(DiggingSpot* spot);
  void PlaceSpots();
  Engine::FrameTask AnnounceEmptyLevel();

  std::vector<Engine::Vector2> points;
  XorShift32 value;
};

}  // namespace Delvon::Digging

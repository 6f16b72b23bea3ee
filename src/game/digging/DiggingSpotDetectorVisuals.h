#pragma once
// The detector's reading around the character: ring sprites (normally three) light up one by one
// as the character nears the closest spot, all of them turn `diggingSpotFound` within digging
// reach or while a dig runs, and a line renderer draws the detection range as a circle.
//
// Every frame while spots are live: with no spot in range, or while digging, the colours update
// with 0 rings; within reach (the detector's InRangeToDig) with all L rings, found; otherwise
// with one ring more for every threshold the distance from `playerTransform` to the spot is
// under, the thresholds stepping down from the maximum range toward the trigger distance in
// L - 1 equal steps (three rings: beyond max 0, down to the midpoint 1, inside it 2). With no
// spot live the rings keep their colours.
//
// A colour update raises TierChanged(new count - previous count, found) first whenever the count
// or the found flag changes; then ring i shows `diggingSpotFound` when found, `activeColor` when
// i is below the count, else `defaultColor`; with a count of 0 every ring shows
// `diggingSpotFound` while digging and nothing (transparent) otherwise.
//
// It reads the detector's reach as the detector left it, so it should run its frame before the
// detector does (be added to the scene first): then reaching a spot shows the found state for a
// frame before the dig starts, and the start of the dig takes every ring away (change -L).
//
// On start it draws the range circle (50 corners, radius DiggingSpotDetector::customMaxDistance,
// in the line renderer's own space around its origin, starting along +X) and subscribes to the
// digging events; the circle is not redrawn when the range changes later. Null references are
// skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class LineRenderer;
class Node;
class SpriteRenderer;
}  // namespace Engine

namespace Delvon::Digging {

class Digging;
class DiggingSpotDetector;

class DiggingSpotDetectorVisuals : public Engine::Component {
 public:
  // Raised with the change of the lit ring count and whether the new state is the found state.
  Engine::Event<int, bool> TierChanged;

  // Settings.
  Engine::Node* playerTransform = nullptr;  // distances are measured from it; null: this node
  DiggingSpotDetector* detector = nullptr;
  Digging* digging = nullptr;
  Engine::LineRenderer* attachedLineRenderer = nullptr;  // draws the range circle
  std::vector<Engine::SpriteRenderer*> trackerVisual = std::vector<Engine::SpriteRenderer*>(3);  // the rings
  Engine::Node* visualsRootTransform = nullptr;  // carried for the scene; nothing reads it
  float dropOff = 0.4f;                          // carried for the scene; nothing reads it
  float finalDropOff = 0.1f;                     // copied into closestDropOff on OnEdited()
  float maxScale = 1.0f;                         // carried for the scene; nothing reads them
  float minScale = 1.0f;
  Engine::Color defaultColor;      // an unlit ring while others are lit
  Engine::Color activeColor;       // a lit ring
  Engine::Color diggingSpotFound;  // every ring within reach or while digging
  std::vector<float> tierDistances = std::vector<float>(3);  // radii for the scene editor only

  // Shared tuning value; nothing here reads it.
  static inline float closestDropOff = 0.1f;
  static void ResetSharedValues();

  // Sets the renderer's points to a closed polygon of `corners` corners on a circle of `radius`
  // about `up`, the first corner at `horizontal` x radius (corners + 1 points, the last one
  // repeating the first).
  static void DrawShape(Engine::LineRenderer& renderer, int corners, float radius, Engine::Vector3 up,
                        Engine::Vector3 horizontal);

  int CurrentTier() const { return currentTier; }
  bool GreenRange() const { return greenRange; }
  bool IsDigging() const { return isDigging; }

  void OnStart() override;
  void OnUpdate() override;
  void OnRemoved() override;
  void OnEdited() override;

 private:
  void DrawRangeCircle();
  void UpdateColors(int activeCount, bool green);

  bool greenRange = false;
  bool isDigging = false;
  int currentTier = 0;
  Engine::Subscription stateChanged;
  Engine::Subscription progressChanged;
};

}  // namespace Delvon::Digging

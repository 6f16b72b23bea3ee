#pragma once
// Builds a reward-pass window for a menu: a strip along the bottom edge of a screen canvas,
// the days in a row at its left, a claim button at its right and a close button at its top
// right corner. The strip stays below the menu's centre (where the title, Play and the
// calendar stand), and its canvas layer is drawn under `sortingOrder` of any screen above it.
// The days come up blank with their overlays hidden: the window leaves its elements as the
// template makes them (Activate or Disable an element to show its reward or the overlay).
// The strip grows with the days (a week of them is 632 units wide with the default layout, so
// it fits a portrait phone's 720-unit canvas); it does not wrap or shrink a longer pass.
// Call it while a scene is being built, so the window is created with every setting assigned.
#include "engine/math/Vector2.h"

namespace Engine {
class Node;
}

namespace DailyRewards {
class DailyRewardPass;
}

namespace DailyRewards::UI {

class DailyRewardUIWindow;

struct RewardPassWindowLayout {
  int sortingOrder = 0;                 // the window's canvas layer (keep it under the calendar's)
  float bottomMargin = 16.0f;           // canvas units between the strip and the screen's bottom
  float elementSize = 56.0f;            // side of one day's square
  float elementGap = 8.0f;              // between two days
  Engine::Vector2 claimSize{120.0f, 52.0f};
};

// The window under `screenCanvas` (a node carrying the menu's screen canvas), showing `pass`
// (which must outlive the window).
DailyRewardUIWindow* BuildRewardPassWindow(Engine::Node& screenCanvas, const DailyRewardPass& pass,
                                           const RewardPassWindowLayout& layout = {});

}  // namespace DailyRewards::UI

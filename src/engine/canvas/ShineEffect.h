#pragma once
// A band of light that sweeps across its node's rectangle from left to right, drawn over what
// the node's earlier graphics drew (put it after them, or on a child). It is seen only while it
// plays: Play() starts a sweep from the left edge, Stop() hides it where it is, Reset() puts it
// back at the start, hidden. With `loop` the sweep starts again after `loopDelay` seconds for
// as long as it plays. It runs on game time, read when it is drawn, so it costs nothing per
// frame while hidden and needs no update.
//
// Defaults: a soft white band a quarter of the width, leaning right by a third of the height,
// one sweep in 0.6 s, no loop; not a raycast target.
#include "engine/canvas/Graphic.h"

namespace Engine {

class ShineEffect : public Graphic {
 public:
  ShineEffect() {
    raycastTarget = false;
    color = Color(1.0f, 1.0f, 1.0f, 0.45f);
  }

  float duration = 0.6f;   // seconds of one sweep
  float width = 0.25f;     // the band's width, a share of the rectangle's width
  float slant = 0.35f;     // how far the band's top leans right of its bottom, a share of the width
  bool loop = false;
  float loopDelay = 1.5f;  // seconds between sweeps when looping

  void Play();
  void Stop();
  void Reset();
  bool IsPlaying() const { return playing; }
  // Where the band's centre is, 0 (just before the left edge) to 1 (just past the right), or
  // -1 while it is not seen (stopped, or between two looped sweeps).
  float Location() const;

  void AppendTo(UiDrawList& list, Color tinted) const override;

 private:
  bool playing = false;
  double startTime = 0;
};

}  // namespace Engine

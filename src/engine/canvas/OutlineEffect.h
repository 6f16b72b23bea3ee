#pragma once
// A frame drawn just outside its node's rectangle, `width` canvas units thick (scaled and turned
// with the rectangle). It shows while the component is enabled, so SetEnabled switches it.
// Defaults: 4 units of warm yellow; not a raycast target.
#include "engine/canvas/Graphic.h"

namespace Engine {

class OutlineEffect : public Graphic {
 public:
  OutlineEffect() {
    raycastTarget = false;
    color = Color(1.0f, 0.86f, 0.25f, 1.0f);
  }

  float width = 4.0f;

  void AppendTo(UiDrawList& list, Color tinted) const override;
};

}  // namespace Engine

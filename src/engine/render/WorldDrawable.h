#pragma once
// Base of the components that draw themselves into the world as quads (sprites, rings, lines,
// particles): every frame the frame packet's builder asks each active and enabled one to append
// its quads, so a new kind of visual needs no change to the builder or the window. A subclass
// that overrides OnEnabled or OnDisabled calls these as well.
#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/render/FramePacket.h"

namespace Engine {

class WorldDrawable : public Component {
 public:
  ~WorldDrawable() override;

  // Appends this frame's quads; `camera` is the view they are seen through (a billboard faces
  // along -camera.forward). The builder sorts all quads far to near afterwards.
  virtual void AppendQuads(std::vector<WorldQuad>& quads, const CameraView& camera) const = 0;

  static EnabledList<WorldDrawable>& Active();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EnabledSlot enabledSlot;
};

}  // namespace Engine

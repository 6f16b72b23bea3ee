#pragma once
// A clickable control. The button is hit through a raycast-target graphic on its node or below
// it (usually an Image on the same node); a click there raises `onClick` while the button is
// interactable and active. Defaults: interactable; while not interactable the renderer tints the
// button's graphics by `disabledTint`.
#include "engine/canvas/PointerEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace Engine {

class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine

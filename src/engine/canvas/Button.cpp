/*
 * Passes a pointer click on to onClick, or drops it while the button is inactive or not
 * interactable.
 */
#include "engine/canvas/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) {
  if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace Engine

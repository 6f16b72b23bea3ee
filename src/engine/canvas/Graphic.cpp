/*
 * Looks up a graphic's rectangle and canvas afresh through its node, and draws nothing unless a
 * subclass overrides AppendTo.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const { return GetNode().GetComponent<RectTransform>(); }
Canvas* Graphic::GetCanvas() const { return GetNode().GetComponentInParent<Canvas>(); }

void Graphic::AppendTo(UiDrawList&, Color) const {}

}  // namespace Engine

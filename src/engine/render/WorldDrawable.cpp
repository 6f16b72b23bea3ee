/*
 * Keeps each enabled drawable in one shared list, using its slot to remove it when disabled or
 * destroyed.
 */
#include "engine/render/WorldDrawable.h"

namespace Engine {

WorldDrawable::~WorldDrawable() { Active().Remove(enabledSlot); }

EnabledList<WorldDrawable>& WorldDrawable::Active() { return EnabledList<WorldDrawable>::Of(); }

void WorldDrawable::OnEnabled() { Active().Add(this, enabledSlot); }

void WorldDrawable::OnDisabled() { Active().Remove(enabledSlot); }

}  // namespace Engine

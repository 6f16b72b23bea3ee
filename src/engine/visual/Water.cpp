/*
 * Keeps the list of active water surfaces current as components are enabled, disabled or
 * destroyed, using each one's slot.
 */
#include "engine/visual/Water.h"

#include <algorithm>

namespace Engine {

Water::~Water() { ActiveSurfaces().Remove(enabledSlot); }

EnabledList<Water>& Water::ActiveSurfaces() { return EnabledList<Water>::Of(); }

void Water::OnEnabled() { ActiveSurfaces().Add(this, enabledSlot); }

void Water::OnDisabled() { ActiveSurfaces().Remove(enabledSlot); }

}  // namespace Engine

/*
 * Keeps the shared list of mesh renderers in step with enabling, disabling and destruction, all
 * through the slot each renderer holds.
 */
#include "engine/visual/MeshRenderer.h"

namespace Engine {

MeshRenderer::~MeshRenderer() { ActiveRenderers().Remove(enabledSlot); }

EnabledList<MeshRenderer>& MeshRenderer::ActiveRenderers() { return EnabledList<MeshRenderer>::Of(); }

void MeshRenderer::OnEnabled() { ActiveRenderers().Add(this, enabledSlot); }

void MeshRenderer::OnDisabled() { ActiveRenderers().Remove(enabledSlot); }

}  // namespace Engine

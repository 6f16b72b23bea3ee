/*
 * Keeps each kind of light in a list of its enabled instances. Enabling adds a light through its
 * own slot, and disabling or destroying it removes it by that slot, so Main and Active read the
 * lists instead of searching the scene.
 */
#include "engine/visual/Light.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace Engine {

// The list was handed a raw pointer, so a light has to leave it before its memory goes.
DirectionalLight::~DirectionalLight() { EnabledList<DirectionalLight>::Of().Remove(enabledSlot); }

Vector3 DirectionalLight::Direction() const {
  const Vector3 forward = GetNode().Forward().Normalized();
  // A zero forward vector has no direction to normalise, so +Z stands in and the result keeps unit
  // length.
  return forward == Vector3::Zero() ? Vector3::Forward() : forward;
}

DirectionalLight* DirectionalLight::Main() { return EnabledList<DirectionalLight>::Of().First(); }

void DirectionalLight::OnEnabled() { EnabledList<DirectionalLight>::Of().Add(this, enabledSlot); }

void DirectionalLight::OnDisabled() { EnabledList<DirectionalLight>::Of().Remove(enabledSlot); }

PointLight::~PointLight() { Active().Remove(enabledSlot); }

EnabledList<PointLight>& PointLight::Active() { return EnabledList<PointLight>::Of(); }

void PointLight::OnEnabled() { Active().Add(this, enabledSlot); }

void PointLight::OnDisabled() { Active().Remove(enabledSlot); }

}  // namespace Engine

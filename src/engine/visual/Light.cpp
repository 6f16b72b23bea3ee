#include "engine/visual/Light.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace Engine {
namespace {

std::vector<DirectionalLight*>& Enabled() {
  // Never destroyed: components may unregister during static destruction at exit.
  static auto* lights = new std::vector<DirectionalLight*>();
  return *lights;
}

}  // namespace

DirectionalLight::~DirectionalLight() { std::erase(Enabled(), this); }

Vector3 DirectionalLight::Direction() const {
  const Vector3 forward = GetNode().Forward().Normalized();
  return forward == Vector3::Zero() ? Vector3::Forward() : forward;
}

DirectionalLight* DirectionalLight::Main() { return Enabled().empty() ? nullptr : Enabled().front(); }

void DirectionalLight::OnEnabled() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void DirectionalLight::OnDisabled() { std::erase(Enabled(), this); }

}  // namespace Engine

#include "engine/visual/Water.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<Water*>& Enabled() {
  // Never destroyed: components may unregister during static destruction at exit.
  static auto* surfaces = new std::vector<Water*>();
  return *surfaces;
}

}  // namespace

Water::~Water() { std::erase(Enabled(), this); }

const std::vector<Water*>& Water::ActiveSurfaces() { return Enabled(); }

void Water::OnEnabled() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Water::OnDisabled() { std::erase(Enabled(), this); }

}  // namespace Engine

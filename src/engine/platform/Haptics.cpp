/*
 * Records each preset in a static list and then passes it to the backend if one is set, so the
 * list fills the same way with or without one.
 */
#include "engine/platform/Haptics.h"

namespace Engine {
namespace {

struct HapticsState {
  Haptics::Backend backend;
  std::vector<HapticPreset> played;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

}  // namespace

std::string_view HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
    case HapticPreset::None: return "None";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "None";
}

void Haptics::PlayPreset(HapticPreset preset) {
  if (preset == HapticPreset::None) return;
  HapticsState& s = State();
  s.played.push_back(preset);
  if (s.backend) {
    s.backend(preset);
  }
}

void Haptics::SetBackend(Backend backend) { State().backend = std::move(backend); }
// This refers to the live list, so later plays and clears show through it; copy it to keep a
// snapshot.
const std::vector<HapticPreset>& Haptics::Played() { return State().played; }
void Haptics::ClearPlayed() { State().played.clear(); }

}  // namespace Engine

#pragma once
// The haptics facility: plays named presets. The platform backend (the window logs each preset
// by name; headless has none) is replaceable; every played preset is also counted so tests can
// see it.
#include <functional>
#include <string_view>
#include <vector>

namespace Engine {

enum class HapticPreset {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
  None,
};

std::string_view HapticPresetName(HapticPreset preset);

struct Haptics {
  using Backend = std::function<void(HapticPreset)>;

  // Plays a preset through the backend; `None` plays nothing.
  static void PlayPreset(HapticPreset preset);
  static void SetBackend(Backend backend);  // null: presets are only counted (headless)
  // Every preset played since the last Clear (None excluded), oldest first.
  static const std::vector<HapticPreset>& Played();
  static void ClearPlayed();
};

}  // namespace Engine

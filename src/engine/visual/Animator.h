#pragma once
// Named animation parameters of a character (floats, ints, bools and triggers) that game code
// sets and the renderer reads to pick poses. There is no state machine: a trigger stays set
// until a reader consumes it (ConsumeTrigger) or ResetTrigger clears it.
//
// Parameters are addressed by name or by id, the id being StringToHash(name): 32-bit FNV-1a of
// the name's bytes, the same in every run and build. A parameter comes into being with the type
// of its first declaration or set (so no controller asset is needed); a later set of another
// type is logged as an error and ignored. Reading a missing parameter, or one of another type,
// gives false / 0.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;  // empty when it was first set by id only
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float floatValue = 0.0f;
  int intValue = 0;
  bool boolValue = false;  // also a trigger's state
};

class Animator : public Component {
 public:
  static constexpr int StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
      hash ^= static_cast<uint8_t>(c);
      hash *= 16777619u;
    }
    return std::bit_cast<int32_t>(hash);
  }

  // Playback speed multiplier for the renderer. Default 1.
  float speed = 1.0f;

  // Declares a parameter with its default value (0 / false); redeclaring keeps the existing one.
  void AddParameter(std::string_view name, AnimatorParameterType type);

  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;

  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;

  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;

  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  // Whether the trigger is set, without consuming it.
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
  bool IsTriggerSet(int id) const;
  // Returns whether the trigger was set and clears it.
  bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
  bool ConsumeTrigger(int id);

  bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
  bool HasParameter(int id) const;
  // Every parameter in the order it came into being.
  const std::vector<AnimatorParameter>& Parameters() const { return parameters; }

 private:
  AnimatorParameter* Find(int id);
  const AnimatorParameter* Find(int id) const;
  // The parameter to write, created when missing; null (logged) when it has another type.
  AnimatorParameter* ForWrite(int id, std::string_view name, AnimatorParameterType type);

  std::vector<AnimatorParameter> parameters;
};

}  // namespace Engine

#pragma once
// The operations registrations create console elements with: each makes one element and adds
// it to the group (a tab or a group) with Add. GetOrCreateGroup returns the group of that label
// the group's lookup finds, else a new one.
#include <functional>
#include <string>
#include <vector>

#include "devconsole/GuiGroup.h"
#include "devconsole/IGuiElementGroup.h"
#include "engine/math/Color.h"

namespace Corvane::Development::Console {

struct GuiElementGroupExtensions {
  static void CreateFancySliderFloat(IGuiElementGroup& group, std::string label, float min, float max, float snap,
                                     std::function<void(float)> valueChange, std::function<float()> updateValue);
  static void CreateFancySliderInt(IGuiElementGroup& group, std::string label, int min, int max, int snap,
                                   std::function<void(int)> valueChange, std::function<int()> updateValue);
  static void CreateToggle(IGuiElementGroup& group, std::string label, std::function<void(bool)> valueChanged,
                           std::function<bool()> updateValue);
  static void CreateButton(IGuiElementGroup& group, std::string label, std::function<void()> pressed);
  static void CreateDropDown(IGuiElementGroup& group, std::string label, std::vector<std::string> options);
  static void CreateLabel(IGuiElementGroup& group, std::string label);
  static Runtime::GuiGroup& CreateGroup(IGuiElementGroup& group, std::string label);
  static Runtime::GuiGroup& GetOrCreateGroup(IGuiElementGroup& group, std::string label);
};

}  // namespace Corvane::Development::Console

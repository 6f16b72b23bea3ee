/*
 * Builds console elements from plain values and callbacks and hands each one to the group, which
 * then owns it. Strings, option lists and callbacks arrive by value and are moved on into the
 * element. Only the two group operations return what they made, so that callers can fill it with
 * further elements.
 */
#include "devconsole/GuiElementGroupExtensions.h"

#include "devconsole/Button.h"
#include "devconsole/DropDown.h"
#include "devconsole/FancySliderFloat.h"
#include "devconsole/FancySliderInt.h"
#include "devconsole/LabelField.h"
#include "devconsole/Toggle.h"

namespace Corvane::Development::Console {

void GuiElementGroupExtensions::CreateFancySliderFloat(IGuiElementGroup& group, std::string label, float min,
                                                       float max, float snap, std::function<void(float)> valueChange,
                                                       std::function<float()> updateValue) {
  group.Add(std::make_unique<FancySliderFloat>(std::move(label), min, max, snap, std::move(valueChange),
                                               std::move(updateValue)));
}

void GuiElementGroupExtensions::CreateFancySliderInt(IGuiElementGroup& group, std::string label, int min, int max,
                                                     int snap, std::function<void(int)> valueChange,
                                                     std::function<int()> updateValue) {
  group.Add(std::make_unique<FancySliderInt>(std::move(label), min, max, snap, std::move(valueChange),
                                             std::move(updateValue)));
}

// The toggle keeps both callbacks until it is disposed or destroyed, so whatever they capture by
// reference must live that long. Its starting state comes from updateValue, or is false when that
// is empty; valueChanged is not raised for it.
void GuiElementGroupExtensions::CreateToggle(IGuiElementGroup& group, std::string label,
                                             std::function<void(bool)> valueChanged,
                                             std::function<bool()> updateValue) {
  group.Add(std::make_unique<Toggle>(std::move(label), std::move(valueChanged), std::move(updateValue)));
}

void GuiElementGroupExtensions::CreateButton(IGuiElementGroup& group, std::string label,
                                             std::function<void()> pressed) {
  group.Add(std::make_unique<Button>(std::move(label), std::move(pressed)));
}

void GuiElementGroupExtensions::CreateDropDown(IGuiElementGroup& group, std::string label,
                                               std::vector<std::string> options) {
  group.Add(std::make_unique<DropDown>(std::move(label), std::move(options)));
}

void GuiElementGroupExtensions::CreateLabel(IGuiElementGroup& group, std::string label) {
  group.Add(std::make_unique<Runtime::LabelField>(std::move(label)));
}

Runtime::GuiGroup& GuiElementGroupExtensions::CreateGroup(IGuiElementGroup& group, std::string label) {
  auto created = std::make_unique<Runtime::GuiGroup>(std::move(label));
  // The reference is taken before the move, since `created` is null afterwards. It stays valid
  // because the group takes over the same heap object, and it ends when that object is removed and
  // destroyed or its container is disposed.
  Runtime::GuiGroup& result = *created;
  group.Add(std::move(created));
  return result;
}

// An element of another type found under the label counts as not found, because the lookup casts
// to GuiGroup; a new group with the same label is then added.
Runtime::GuiGroup& GuiElementGroupExtensions::GetOrCreateGroup(IGuiElementGroup& group, std::string label) {
  Runtime::GuiGroup* found = nullptr;
  if (group.TryGetNamedElement(label, found)) return *found;
  // The label may be moved only here, after the lookup has read it.
  return CreateGroup(group, std::move(label));
}

}  // namespace Corvane::Development::Console

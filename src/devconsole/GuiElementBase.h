#pragma once
// The base of every element of the tuning console: a label (its caption and its name for
// lookups), a draw order that no drawing consults, and the drawing steps its container calls
// (pre-draw, draw) with the element's rectangle, which the element may change.
#include <string>
#include <string_view>

#include "engine/math/Rect.h"

namespace Corvane::Development::Console {

class ConsoleSkin;

class GuiElementBase {
 public:
  virtual ~GuiElementBase() = default;
  GuiElementBase(const GuiElementBase&) = delete;
  GuiElementBase& operator=(const GuiElementBase&) = delete;

  const std::string& Label() const { return label; }
  int DrawOrder() const { return drawOrder; }

  virtual void OnPreDraw(Engine::Rect& rect, ConsoleSkin& skin);
  virtual void OnDraw(Engine::Rect& rect, ConsoleSkin& skin);
  // Base: one padded line.
  virtual float GetContentHeight() const;
  virtual void Dispose() {}

  // The caption at the left, max(width / 2.5, 100) wide, style "Label Prefix"; returns the area
  // right of it, left for the control.
  Engine::Rect DrawPrefixLabel(const Engine::Rect& rect, ConsoleSkin& skin) const;
  // Line height plus element padding.
  float GetElementHeight() const;

 protected:
  explicit GuiElementBase(std::string label, int drawOrder = 0) : label(std::move(label)), drawOrder(drawOrder) {}

 private:
  std::string label;
  int drawOrder = 0;
};

}  // namespace Corvane::Development::Console

#pragma once
// An element that mirrors one tuned value of type T (bool, int, float or colour): the live
// getter `updateValue` is read when the element is made and before every draw (no event), and
// a change made through the control is written with SetCurrentValue, which raises ValueChanged
// only when the value really changes (exact comparison; two NaN floats count as equal).
#include <cmath>
#include <functional>
#include <type_traits>

#include "devconsole/GuiElementBase.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace Corvane::Development::Console {

namespace Detail {
inline bool SameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool SameValue(bool a, bool b) { return a == b; }
inline bool SameValue(int a, int b) { return a == b; }
inline bool SameValue(Engine::Color a, Engine::Color b) {
  return SameValue(a.r, b.r) && SameValue(a.g, b.g) && SameValue(a.b, b.b) && SameValue(a.a, b.a);
}
}  // namespace Detail

template <class T>
class GuiElement : public GuiElementBase {
 public:
  Engine::Event<T> ValueChanged;
  std::function<T()> updateValue;

  T CurrentValue() const { return currentValue; }
  void SetCurrentValue(T value) {
    if (Detail::SameValue(value, currentValue)) return;
    currentValue = value;
    ValueChanged.Invoke(value);
  }

  void OnPreDraw(Engine::Rect& /*rect*/, ConsoleSkin& /*skin*/) override {
    if (updateValue) currentValue = updateValue();
  }
  void Dispose() override {
    changeSubscription.Reset();
    updateValue = nullptr;
  }

 protected:
  GuiElement(std::string label, std::function<void(T)> valueChanged, std::function<T()> getter)
      : GuiElementBase(std::move(label)), updateValue(std::move(getter)) {
    Listen(std::move(valueChanged));
    if (updateValue) currentValue = updateValue();
  }
  GuiElement(std::string label, T startValue, std::function<void(T)> valueChanged)
      : GuiElementBase(std::move(label)), currentValue(startValue) {
    Listen(std::move(valueChanged));
  }

  T currentValue{};

 private:
  void Listen(std::function<void(T)> valueChanged) {
    if (valueChanged) changeSubscription = ValueChanged.Subscribe(std::move(valueChanged));
  }
  Engine::Subscription changeSubscription;
};

}  // namespace Corvane::Development::Console

#include "engine/canvas/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

void Image::SetFillAmount(float value) {
  fillAmount = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

}  // namespace Engine

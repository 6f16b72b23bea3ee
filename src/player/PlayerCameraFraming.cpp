#include "player/PlayerCameraFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/visual/Camera.h"

namespace {

// Points taken around the circle: its widest points on the screen lie between them by far less
// than a pixel's worth.
constexpr int CirclePoints = 72;

// The circle's points around a unit circle, worked out once: the framing runs every frame.
struct UnitCircle {
  std::array<float, CirclePoints> cos, sin;
  UnitCircle() {
    for (int i = 0; i < CirclePoints; ++i) {
      const float angle = 2.0f * Engine::Mathf::Pi * static_cast<float>(i) / CirclePoints;
      cos[static_cast<size_t>(i)] = std::cos(angle);
      sin[static_cast<size_t>(i)] = std::sin(angle);
    }
  }
};

const UnitCircle& Circle() {
  static const UnitCircle circle;
  return circle;
}

}  // namespace

float PlayerCameraFraming::FieldOfViewFor(float aspect) const {
  if (!camera || !target || !(aspect > 0.0f) || !(fill > 0.0f)) return fieldOfView;
  const Engine::Matrix4x4 view = camera->WorldToCameraMatrix();
  const Engine::Vector3 centre = target->Position();
  // The tangent of the half angle each point needs, up and down or across (the screen's half
  // width is its half height times the aspect).
  float needed = 0.0f;
  const UnitCircle& circle = Circle();
  for (size_t i = 0; i < CirclePoints; ++i) {
    const Engine::Vector3 p =
        view.MultiplyPoint3x4(centre + Engine::Vector3(circle.cos[i], 0.0f, circle.sin[i]) * keepInView);
    if (!(p.z > 0.0f)) continue;  // behind the camera: no field of view shows it
    needed = std::max({needed, std::fabs(p.y) / p.z, std::fabs(p.x) / (p.z * aspect)});
  }
  const float wanted = 2.0f * std::atan(needed / fill) * Engine::Mathf::Rad2Deg;
  return std::clamp(wanted, fieldOfView, std::max(fieldOfView, maxFieldOfView));
}

void PlayerCameraFraming::Frame() {
  if (camera) camera->fieldOfView = FieldOfViewFor(Engine::Camera::ScreenAspect());
}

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

float PlayerCameraFraming::PullBackFor(float aspect) const {
  if (!camera || !target || !(aspect > 0.0f) || !(fill > 0.0f) || !(keepAcross > 0.0f) || !(maxPullBack > 0.0f))
    return 0.0f;
  // Moving back along the view leaves a point's offsets across and up as they are and adds to
  // its depth, so the move that brings each side's point to its share is worked out directly.
  const Engine::Matrix4x4 view = camera->WorldToCameraMatrix();
  const Engine::Node& eye = camera->GetNode();
  Engine::Vector3 across = eye.Right();
  across.y = 0.0f;
  if (!(across.Magnitude() > 0.0f)) return 0.0f;
  across = across.Normalized() * keepAcross;
  const float reach = std::tan(fieldOfView * 0.5f * Engine::Mathf::Deg2Rad) * aspect * fill;
  float back = 0.0f;
  for (const Engine::Vector3 side : {target->Position() + across, target->Position() - across}) {
    const Engine::Vector3 p = view.MultiplyPoint3x4(side);
    back = std::max(back, std::fabs(p.x) / reach - p.z);
  }
  return std::min(back, maxPullBack);
}

void PlayerCameraFraming::Frame() {
  if (!camera) return;
  Engine::Node& eye = camera->GetNode();
  if (pulledBack > 0.0f && eye.Position() == placed) eye.SetPosition(placed + eye.Forward() * pulledBack);
  const float aspect = Engine::Camera::ScreenAspect();
  const Inputs inputs{aspect,     fieldOfView, keepInView,
                      fill,       maxFieldOfView, keepAcross,
                      maxPullBack, target ? target->Position() - eye.Position() : Engine::Vector3(), eye.Rotation()};
  const bool same = framed && target && inputs == framedFrom;
  pulledBack = same ? framedBack : PullBackFor(aspect);
  if (pulledBack > 0.0f) eye.SetPosition(eye.Position() - eye.Forward() * pulledBack);
  placed = eye.Position();
  camera->fieldOfView = same ? framedFieldOfView : FieldOfViewFor(aspect);
  framedFrom = inputs;
  framedBack = pulledBack;
  framedFieldOfView = camera->fieldOfView;
  framed = target != nullptr;
}

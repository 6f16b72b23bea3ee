/*
 * Converts between world space and screen pixels and picks the camera to draw through. Enabled
 * cameras register themselves in a shared list that Main searches. Matrices are rebuilt from the
 * node and the public fields on each call, so changes to either apply immediately.
 */
#include "engine/visual/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/platform/Screen.h"

namespace Engine {

Camera::~Camera() { EnabledList<Camera>::Of().Remove(enabledSlot); }

Camera* Camera::Main() {
  Camera* best = nullptr;
  // The strict comparison keeps the earlier camera when depths are equal.
  EnabledList<Camera>::Of().ForEach([&](Camera& camera) {
    if (!best || camera.depth < best->depth) best = &camera;
  });
  return best;
}

float Camera::ScreenAspect() {
  const int width = Screen::Width(), height = Screen::Height();
  return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Node& node = GetNode();
  // The inverse of a rotation and translation: transpose the rotation, rotate the offset back.
  const Matrix4x4 rotation = Matrix4x4::Rotate(node.Rotation());
  Matrix4x4 view = rotation.Transpose();
  const Vector3 back = view.MultiplyVector(-node.Position());
  view(0, 3) = back.x;
  view(1, 3) = back.y;
  view(2, 3) = back.z;
  return view;
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
  // The limits keep the matrix finite whatever the fields hold: near stays above 0 and far beyond
  // near. Near 0.3 with far 0 gives a far plane of 0.3003.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  return Matrix4x4::Perspective(fov, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
  // Avoids dividing by zero for a point level with the camera.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
  // Maps -1..1 to pixels: 0.5 on a screen 800 wide gives 600. z is the view depth, which
  // ScreenToWorldPoint expects back.
  return {(clip.x / w + 1.0f) * 0.5f * width, (clip.y / w + 1.0f) * 0.5f * height, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float width = static_cast<float>(std::max(Screen::Width(), 1));
  const float height = static_cast<float>(std::max(Screen::Height(), 1));
  const float ndcX = screen.x / width * 2.0f - 1.0f, ndcY = screen.y / height * 2.0f - 1.0f;
  // Undo the projection's x and y scale at the requested depth.
  const Matrix4x4 projection = ProjectionMatrix();
  const Vector3 view{ndcX * screen.z / projection(0, 0), ndcY * screen.z / projection(1, 1), screen.z};
  const Node& node = GetNode();
  // Rotating and then offsetting by the node undoes WorldToCameraMatrix.
  return node.Position() + node.Rotation() * view;
}

void Camera::OnEnabled() { EnabledList<Camera>::Of().Add(this, enabledSlot); }

void Camera::OnDisabled() { EnabledList<Camera>::Of().Remove(enabledSlot); }

}  // namespace Engine

#pragma once
// A 4x4 float matrix for transforms and projections, stored column-major (element (row, col)
// at m[col * 4 + row]) so it can be handed to a GPU as is. Default-constructed it is all zero;
// `Identity()` is the identity. Points are column vectors: (a * b) * p == a * (b * p).
//
// Conventions: the world is left-handed (+X right, +Y up, +Z forward); view space is the
// camera's local frame (it looks along +Z). `Perspective` and `Orthographic` map view space to
// clip space with depth in [-w, w] (near to far), x to the right and y up.
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
  std::array<float, 16> m{};

  static constexpr Matrix4x4 Identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }

  constexpr float operator()(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
  constexpr float& operator()(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  Vector4 Column(int col) const;

  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Scale(Vector3 scale);
  // The rotation matrix of q (q is normalised first; the zero quaternion gives Identity).
  static Matrix4x4 Rotate(Quaternion q);
  // Translate(position) * Rotate(rotation) * Scale(scale).
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Vertical field of view in degrees; aspect = width / height; 0 < zNear < zFar.
  static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

  // The inverse; all zero when the matrix is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;

  // Applies the full matrix and divides by w (projections).
  Vector3 MultiplyPoint(Vector3 point) const;
  // Applies the affine part only (rotation, scale, translation).
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Applies rotation and scale, no translation.
  Vector3 MultiplyVector(Vector3 vector) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
        r(row, col) = sum;
      }
    return r;
  }
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
  }
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }
};

}  // namespace Engine

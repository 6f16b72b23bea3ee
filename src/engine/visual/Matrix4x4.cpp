/*
 * Builds transform and projection matrices, inverts them and applies them to points and vectors.
 * Elements are reached by (row, col), so the storage order stays hidden in the header's accessors.
 * Translation sits in column 3, and the three Multiply methods differ in how much of that column
 * and of the bottom row they use.
 */
#include "engine/visual/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

Vector4 Matrix4x4::Column(int col) const {
  return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
  Matrix4x4 r = Identity();
  r(0, 3) = offset.x;
  r(1, 3) = offset.y;
  r(2, 3) = offset.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 r;
  r(0, 0) = scale.x;
  r(1, 1) = scale.y;
  r(2, 2) = scale.z;
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float norm = std::sqrt(Quaternion::Dot(q, q));
  // Dividing by a near-zero norm would blow up the elements, so such a quaternion counts as no
  // rotation.
  if (norm < 1e-5f) return Identity();
  const float x = q.x / norm, y = q.y / norm, z = q.z / norm, w = q.w / norm;
  Matrix4x4 r = Identity();
  r(0, 0) = 1 - 2 * (y * y + z * z);
  r(0, 1) = 2 * (x * y - w * z);
  r(0, 2) = 2 * (x * z + w * y);
  r(1, 0) = 2 * (x * y + w * z);
  r(1, 1) = 1 - 2 * (x * x + z * z);
  r(1, 2) = 2 * (y * z - w * x);
  r(2, 0) = 2 * (x * z - w * y);
  r(2, 1) = 2 * (y * z + w * x);
  r(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

// Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so the
// full product comes out without any 4x4 multiplication. The scale therefore acts first, along the
// unrotated axes.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r = Rotate(rotation);
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
  // The cotangent of half the angle: 90 degrees gives 1, so a point at height z and depth z lands
  // on the top edge of the view.
  const float f = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // View space looks along +Z, so w = z and depth grows with z.
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  // With zNear 1 and zFar 3 the depth row is 2z - 3. Divided by w = z, that gives -1 at z = 1 and
  // 1 at z = 3.
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r(3, 2) = 1.0f;
  return r;
}

// Maps each range linearly to [-1, 1] and leaves w at 1. With zNear 1 and zFar 3, depth is z - 2.
// The two ends of each range must differ, or the division is by zero.
Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = Identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  return r;
}

// Row operations that turn the left half of a 4x8 table into the identity turn the right half,
// which starts as the identity, into the inverse.
Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting, in double for headroom.
  double a[4][8];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      a[row][col] = (*this)(row, col);
      a[row][col + 4] = row == col ? 1.0 : 0.0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    // No usable pivot is left in this column. The limit is absolute, so a matrix scaled below
    // 1e-12 on an axis also counts as singular.
    if (std::fabs(a[pivot][col]) < 1e-12) return Matrix4x4{};
    if (pivot != col)
      for (int k = 0; k < 8; ++k) std::swap(a[pivot][k], a[col][k]);
    // Scales the pivot row to a leading 1; the loop below then subtracts multiples of it to clear
    // this column in the other rows.
    const double inv = 1.0 / a[col][col];
    for (int k = 0; k < 8; ++k) a[col][k] *= inv;
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      const double factor = a[row][col];
      if (factor == 0.0) continue;
      for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[col][k];
    }
  }
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = static_cast<float>(a[row][col + 4]);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector4 v = *this * Vector4(p, 1.0f);
  // A w of 0 has no finite point, so the undivided values are returned. Behind a Perspective
  // camera w is negative, which flips the signs of x and y; callers that care must check the depth
  // first.
  const float w = v.w != 0.0f ? v.w : 1.0f;
  return {v.x / w, v.y / w, v.z / w};
}

// Ignores the bottom row, so it matches MultiplyPoint only for matrices whose bottom row is 0, 0,
// 0, 1, such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Under uneven scale this does not keep a normal perpendicular to its surface; normals need the
// inverse transpose.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

}  // namespace Engine

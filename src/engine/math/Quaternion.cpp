/*
 * Implements building, decomposing, comparing and blending of rotations. Float components are
 * widened to Q, worked on in double and narrowed once by ToQuaternion, so rounding to float
 * happens only at the end of a chain. The blends and the matrix conversion finish in QNormalize,
 * which turns a vanishing result into the identity. Nothing here keeps state between calls, so the
 * functions can be called in any order.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Intermediate work runs in double: the inputs are floats, so the results are then as exact as
// a float can hold, and long chains (Euler, Slerp) do not drift.
struct Q {
  double x, y, z, w;
};

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

Q ToQ(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

Quaternion ToQuaternion(const Q& q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
          static_cast<float>(q.w)};
}

// Same product and operand order as the public operator*: b acts first, then a. Swapping the
// operands gives a different rotation.
Q Multiply(const Q& a, const Q& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double QDot(const Q& a, const Q& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

double QNorm(const Q& q) { return std::sqrt(QDot(q, q)); }

// Unit quaternion, or Identity when the norm is too small to give a direction.
Q QNormalize(const Q& q) {
  const double n = QNorm(q);
  if (n < 1e-5) return {0.0, 0.0, 0.0, 1.0};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Rotation about a unit axis.
Q AxisRotation(double radians, double ax, double ay, double az) {
  // A quaternion stores half the angle: a 90 degree turn about +X gives x = w = sin 45 = 0.7071.
  // The axis must already be unit or the result is not.
  const double s = std::sin(radians * 0.5);
  return {ax * s, ay * s, az * s, std::cos(radians * 0.5)};
}

// Degrees into [0, 360). The float cast can round 359.99999999 up to 360, hence the check after it.
float Wrap360(double degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
  double r = std::fmod(degrees, 360.0);
  if (r < 0.0) r += 360.0;
  const float f = static_cast<float>(r);
  // The test against 0 also turns -0 into +0.
  return (f >= 360.0f || f == 0.0f) ? 0.0f : f;
}

// Quaternion of the rotation whose matrix has the columns r, u, f (all unit, right-handed).
Q FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  const double m00 = r.x, m01 = u.x, m02 = f.x;
  const double m10 = r.y, m11 = u.y, m12 = f.y;
  const double m20 = r.z, m21 = u.z, m22 = f.z;
  const double trace = m00 + m11 + m22;
  Q q{};
  // The trace equals 4w^2 - 1, so this branch runs when |w| is above one half and dividing by it
  // is harmless. The identity has trace 3, giving s = 0.25 and w = 1.
  if (trace > 0.0) {
    const double s = 0.5 / std::sqrt(trace + 1.0);
    q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25 / s};
  } else if (m00 > m11 && m00 > m22) {
    // Here w may be zero, so the largest diagonal entry selects the largest of x, y and z as
    // divisor. A half turn about X has diagonal (1, -1, -1): s = 4 and x = 1.
    const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  return QNormalize(q);
}

Q QSlerp(Q a, Q b, double t) {
  double cosTheta = QDot(a, b);
  // q and -q are the same rotation; a negative dot means b is the far one of the pair, and
  // blending toward it would go the long way round.
  if (cosTheta < 0.0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  double wa = 1.0 - t;
  double wb = t;
  // Close rotations: sin(theta) is too small to divide by, and the straight line is as good.
  if (cosTheta < 0.9995) {
    // theta is half the angle between the rotations. For 90 degrees apart and t = 0.5, theta is 45
    // degrees and both weights are sin 22.5 / sin 45 = 0.541. The weights assume unit inputs.
    const double theta = std::acos(std::min(cosTheta, 1.0));
    const double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  // Straight-line weights cut inside the unit sphere, so the length has to be restored.
  return QNormalize(
      {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// Cheaper than QSlerp, but the turning speed varies with t; for unit inputs the two agree at both
// ends and half-way.
Q QLerp(Q a, Q b, double t) {
  if (QDot(a, b) < 0.0) b = {-b.x, -b.y, -b.z, -b.w};
  return QNormalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t});
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  // Squaring in double keeps large float components from overflowing.
  const double length = std::sqrt(static_cast<double>(axis.x) * axis.x +
                                  static_cast<double>(axis.y) * axis.y +
                                  static_cast<double>(axis.z) * axis.z);
  if (length < 1e-5) return Identity();
  return ToQuaternion(AxisRotation(degrees * kDeg2Rad, axis.x / length, axis.y / length,
                                   axis.z / length));
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  const Q qx = AxisRotation(x * kDeg2Rad, 1.0, 0.0, 0.0);
  const Q qy = AxisRotation(y * kDeg2Rad, 0.0, 1.0, 0.0);
  const Q qz = AxisRotation(z * kDeg2Rad, 0.0, 0.0, 1.0);
  // The rightmost factor acts first, hence Z, X, Y. EulerAngles relies on this order.
  return ToQuaternion(Multiply(Multiply(qy, qx), qz));
}

Vector3 Quaternion::EulerAngles() const {
  const Q q = ToQ(*this);
  if (QNorm(q) < 1e-5) return Vector3::Zero();
  const auto [qx, qy, qz, qw] = QNormalize(q);
  // Entries of the rotation matrix R = Ry * Rx * Rz that pin down the three angles.
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // In R, m12 = -sin x, while m10 and m11 are cos x times sin z and cos z. The root below is
  // therefore never negative, which keeps x within 90 degrees of level.
  const double sinX = std::clamp(-m12, -1.0, 1.0);
  const double cosX = std::sqrt(m10 * m10 + m11 * m11);
  double ax, ay, az;
  if (cosX > 1e-5) {
    // atan2 stays accurate near 90 degrees, where asin alone loses precision.
    ax = std::atan2(sinX, cosX);
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: only y - z (or y + z) is defined, so z takes 0.
    ax = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
    // With z = 0, m20 is -sin y and m00 is cos y. Euler(90, 30, 10) thus comes back as about (90,
    // 20, 0), the same rotation.
    ay = std::atan2(-m20, m00);
    az = 0.0;
  }
  return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const Q q = QNormalize(ToQ(*this));
  // Rounding could leave w just beyond 1, where acos gives NaN. Negative w is kept, so w = -0.5
  // reports 240 degrees.
  const double w = std::clamp(q.w, -1.0, 1.0);
  degrees = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
  const double s = std::sqrt(std::max(0.0, 1.0 - w * w));
  // Near 0 or 360 degrees the vector part vanishes and holds no direction, so a fixed axis stands
  // in.
  if (s < 1e-7) {
    axis = Vector3::Right();
  } else {
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s),
                   static_cast<float>(q.z / s));
  }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 right = Vector3::Cross(up, f);
  if (right.Magnitude() < 1e-6f) return FromToRotation(Vector3::Forward(), f);
  right.Normalize();
  // Crossing again replaces up by one perpendicular to forward, since FromBasis needs orthogonal
  // unit columns.
  return ToQuaternion(FromBasis(right, Vector3::Cross(f, right), f));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const double fromLength = from.Magnitude();
  const double toLength = to.Magnitude();
  if (fromLength < 1e-5 || toLength < 1e-5) return Identity();
  const double ax = from.x / fromLength, ay = from.y / fromLength, az = from.z / fromLength;
  const double bx = to.x / toLength, by = to.y / toLength, bz = to.z / toLength;
  const double d = ax * bx + ay * by + az * bz;
  // The cross product and 1 + d both approach zero here, leaving the half-way formula without a
  // direction.
  if (d < -1.0 + 1e-7) {
    // Opposite: every perpendicular axis works; take one that is well away from `from`.
    double px = 0.0, py = az, pz = -ay;  // from x (1, 0, 0)
    // `from` lies almost along X, so its cross product with X collapses; Y is then far from it.
    if (py * py + pz * pz < 1e-6) {
      px = -az;  // from x (0, 1, 0)
      py = 0.0;
      pz = ax;
    }
    const double n = std::sqrt(px * px + py * py + pz * pz);
    // w = 0 is the cosine of 90 degrees, which makes this a half turn.
    return ToQuaternion({px / n, py / n, pz / n, 0.0});
  }
  // Half-way quaternion: (from x to, 1 + from . to) normalised.
  return ToQuaternion(
      QNormalize({ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1.0 + d}));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const Q ca = ToQ(a);
  // Conjugate of a times b is the turn between them. atan2 uses only the ratio of its parts, so
  // input lengths cancel, and fabs makes q and -q measure as 0 apart.
  const Q d = Multiply({-ca.x, -ca.y, -ca.z, ca.w}, ToQ(b));
  const double sinHalf = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return static_cast<float>(2.0 * std::atan2(sinHalf, std::fabs(d.w)) * kRad2Deg);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also prevents dividing by zero below.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. Reaching 1 returns `to` itself, without
  // rounding.
  const double t = std::min(1.0, static_cast<double>(maxDegreesDelta) / angle);
  return t >= 1.0 ? to : ToQuaternion(QSlerp(ToQ(from), ToQ(to), t));
}

Quaternion Quaternion::Inverse(Quaternion q) {
  // Dividing by the squared norm also inverts non-unit input: (0, 0, 0, 2) gives w = 2 / 4 = 0.5.
  const double n = QDot(ToQ(q), ToQ(q));
  if (n == 0.0) return {};
  return ToQuaternion({-q.x / n, -q.y / n, -q.z / n, q.w / n});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// t outside [0, 1] extrapolates: from the identity to a 30 degree turn, t = 2 gives 60 degrees.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  return ToQuaternion(QSlerp(ToQ(a), ToQ(b), t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  return ToQuaternion(QLerp(ToQ(a), ToQ(b), t));
}

Quaternion Quaternion::Normalized() const { return ToQuaternion(QNormalize(ToQ(*this))); }

}  // namespace Engine

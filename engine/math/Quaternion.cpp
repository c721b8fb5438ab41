#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine::quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = vec::Normalized(axis);
  if (n == Vector3(0.0f)) return Identity();
  float half = degrees * mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}

// AngleAxis(d.y, Up) * AngleAxis(d.x, Right) * AngleAxis(d.z, Forward), multiplied out: the same
// products and sums in the same order, without the zero terms.
Quaternion Euler(const Vector3& d) {
  const Vector3 half = d * (mathf::Deg2Rad * 0.5f);
  const float cx = std::cos(half.x), sx = std::sin(half.x);
  const float cy = std::cos(half.y), sy = std::sin(half.y);
  const float cz = std::cos(half.z), sz = std::sin(half.z);
  const float w = cy * cx, x = cy * sx, y = sy * cx, z = -(sy * sx);  // yaw * pitch
  return Quaternion(w * cz - z * sz, x * cz + y * sz, y * cz - x * sz, w * sz + z * cz);
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;  // fmod of values just below 0 can round to 360
  // Snap values that differ from a whole degree only by float noise.
  float nearest = std::round(r);
  if (std::fabs(r - nearest) < 1e-4f) r = nearest;
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q0) {
  // R = Ry * Rx * Rz has m10 = cos(x)sin(z), m11 = cos(x)cos(z) and m12 = -sin(x).
  Quaternion q = glm::normalize(q0);
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float m00 = 1.0f - 2.0f * (y * y + z * z);
  float m01 = 2.0f * (x * y - w * z);
  float m10 = 2.0f * (x * y + w * z);
  float m11 = 1.0f - 2.0f * (x * x + z * z);
  float m12 = 2.0f * (y * z - w * x);
  float m20 = 2.0f * (x * z - w * y);
  float m21 = 2.0f * (y * z + w * x);
  // z first; at gimbal lock (cos(x) = 0) it is unobservable and all of the turn goes to y.
  float ez = std::hypot(m10, m11) > 1e-5f ? std::atan2(m10, m11) : 0.0f;
  // Undo z and read x and y from R * Rz(-z) = Ry * Rx, whose entries stay well conditioned
  // near gimbal lock, so any noise in z is absorbed instead of skewing the result.
  float cz = std::cos(ez), sz = std::sin(ez);
  float n00 = m00 * cz - m01 * sz;  // cos(y)
  float n20 = m20 * cz - m21 * sz;  // -sin(y)
  float n11 = m10 * sz + m11 * cz;  // cos(x) >= 0
  float ex = std::atan2(-m12, n11);
  float ey = std::atan2(-n20, n00);
  return Vector3(Wrap360(ex * mathf::Rad2Deg), Wrap360(ey * mathf::Rad2Deg), Wrap360(ez * mathf::Rad2Deg));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = vec::Normalized(forward);
  if (f == Vector3(0.0f)) return Identity();
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) {
    // forward is parallel to up: pick any right axis.
    r = glm::cross(std::fabs(f.y) < 0.9f ? vec::Up : vec::Right, f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = vec::Normalized(from), b = vec::Normalized(to);
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = glm::cross(vec::Right, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(vec::Up, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = glm::cross(a, b);
  return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
  Quaternion b = glm::dot(a, b0) < 0.0f ? -b0 : b0;
  Quaternion r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(r);
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
  Quaternion b = b0;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.0f) {
    b = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) return LerpUnclamped(a, b, t);
  float theta = std::acos(mathf::Clamp(cosTheta, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return glm::normalize(Quaternion(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, mathf::Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = mathf::Clamp(d, 0.0f, 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine::quat

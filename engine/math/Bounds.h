#pragma once
// Axis-aligned bounding box by centre and extents (half the size).
#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  // Points on the faces are inside.
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }

  // Touching boxes intersect.
  bool Intersects(const Bounds& o) const {
    const Vector3 d = glm::abs(o.center - center);
    const Vector3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }

  // The box around the eight transformed corners of an affine transform: the centre moves with
  // the matrix, and each axis of the box reaches as far as the absolute columns carry its extent.
  Bounds Transformed(const Matrix4x4& m) const {
    Bounds out;
    out.center = Vector3(m * Vector4(center, 1.0f));
    for (int axis = 0; axis < 3; ++axis) out.extents += glm::abs(Vector3(m[axis])) * extents[axis];
    return out;
  }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine

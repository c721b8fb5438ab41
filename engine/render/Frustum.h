#pragma once
// The six planes of what a camera sees, from its view-projection matrix (OpenGL clip space, depth
// -1 to 1), so the renderer can leave out what lies wholly outside.
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

#include <array>

namespace engine {

class Frustum {
 public:
  explicit Frustum(const Matrix4x4& viewProjection) {
    auto row = [&](int i) {
      return Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
    };
    const Vector4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
      m_planes[axis * 2] = w + row(axis);
      m_planes[axis * 2 + 1] = w - row(axis);
    }
  }

  // False only when the box lies wholly on the outer side of one plane; a box that may touch the
  // view counts as seen.
  bool Intersects(const Bounds& box) const {
    for (const Vector4& p : m_planes) {
      const Vector3 normal(p);
      const float reach = glm::dot(box.extents, glm::abs(normal));
      if (glm::dot(normal, box.center) + p.w + reach < 0.0f) return false;
    }
    return true;
  }

 private:
  std::array<Vector4, 6> m_planes;  // left, right, bottom, top, near, far: inside where n.p + w >= 0
};

}  // namespace engine

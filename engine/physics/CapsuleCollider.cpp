#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletState.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider") {
  f("radius", &CapsuleCollider::m_radius)("height", &CapsuleCollider::m_height)("direction",
                                                                                 &CapsuleCollider::m_direction);
}

void CapsuleCollider::SetRadius(float radius) {
  if (m_radius == radius) return;
  m_radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (m_height == height) return;
  m_height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    log::Error("capsule direction " + std::to_string(axis) + " on '" + (node() ? node()->name() : "?") +
               "' is not 0 (x), 1 (y) or 2 (z)");
    return;
  }
  if (m_direction == axis) return;
  m_direction = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  const int axis = std::clamp(m_direction, 0, 2);
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(std::abs(m_radius) * across, kMinShapeExtent);
  const float straight = std::max(std::abs(m_height) * scale[axis] - 2.0f * r, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
      return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace engine

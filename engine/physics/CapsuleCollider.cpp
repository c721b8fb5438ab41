/*
 * Turns a radius, a height and an axis index into a Bullet capsule. The setters go through
 * SetSizeField, so an equal value queues no resize. BuildShape later reads the fields and relies
 * on the axis being 0 to 2.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/base/Log.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/detail/BulletState.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(CapsuleCollider) {
  f("radius", &CapsuleCollider::m_radius)("height", &CapsuleCollider::m_height)("direction",
                                                                                &CapsuleCollider::m_direction);
}

void CapsuleCollider::SetRadius(float radius) { SetSizeField(m_radius, radius); }

void CapsuleCollider::SetHeight(float height) { SetSizeField(m_height, height); }

bool CapsuleCollider::ValidDirection(int axis) const {
  if (axis >= 0 && axis <= 2) return true;
  log::Error("capsule direction " + std::to_string(axis) + " on '" + (node() ? node()->name() : "?") +
             "' is not 0 (x), 1 (y) or 2 (z)");
  return false;
}

void CapsuleCollider::SetDirection(int axis) {
  if (ValidDirection(axis)) SetSizeField(m_direction, axis);
}

// A template sets the field directly: a bad axis falls back to y.
void CapsuleCollider::OnValidate() {
  // Repaired before the base call marks the collider dirty, since BuildShape indexes the scale by
  // m_direction.
  if (!ValidDirection(m_direction)) m_direction = 1;
  Collider::OnValidate();
}

btCollisionShape& CapsuleCollider::BuildShape(ShapeSlot& slot, const Vector3& scale) const {
  const float across = std::max(scale[(m_direction + 1) % 3], scale[(m_direction + 2) % 3]);
  const float r = std::max(std::abs(m_radius) * across, kMinShapeExtent);
  // Bullet takes the length between the cap centres, so both radii come off the height. With
  // radius 0.5, height 2, axis y and scale (1, 2, 3), r is 1.5 and straight is 4 - 3 = 1.
  const float straight = std::max(std::abs(m_height) * scale[m_direction] - 2.0f * r, 0.0f);
  switch (m_direction) {
    case 0: return slot.Emplace<btCapsuleShapeX>(r, straight);
    case 2: return slot.Emplace<btCapsuleShapeZ>(r, straight);
    default: return slot.Emplace<btCapsuleShape>(r, straight);
  }
}

}  // namespace engine

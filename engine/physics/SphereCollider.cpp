/*
 * Supplies the Bullet sphere for a collider from its radius and the given scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ReflectionJson.h"
#include "engine/physics/detail/BulletState.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(SphereCollider) { f("radius", &SphereCollider::m_radius); }

void SphereCollider::SetRadius(float radius) { SetSizeField(m_radius, radius); }

btCollisionShape& SphereCollider::BuildShape(ShapeSlot& slot, const Vector3& scale) const {
  // A negative radius counts as positive; radius 0.5 at scale (1, 2, 3) gives 1.5.
  const float r = std::abs(m_radius) * std::max({scale.x, scale.y, scale.z});
  return slot.Emplace<btSphereShape>(std::max(r, kMinShapeExtent));
}

}  // namespace engine

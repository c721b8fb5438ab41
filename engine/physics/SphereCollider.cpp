/*
 * Builds the Bullet sphere for a radius and scale, keeping it at least kMinShapeExtent in radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ReflectionJson.h"
#include "engine/physics/detail/BulletState.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(SphereCollider) { f("radius", &SphereCollider::m_radius); }

void SphereCollider::SetRadius(float radius) { SetShapeField(m_radius, radius); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  // Radius 0.5 at scale (1, 3, 2) gives 1.5; a negative radius counts as positive.
  const float r = std::abs(m_radius) * std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(r, kMinShapeExtent));
}

}  // namespace engine

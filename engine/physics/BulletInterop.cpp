/*
 * Passes conversions, transforms, the pair rule and the factors straight to physics_detail, while
 * ColliderShape adds ownership of the built shape and DynamicMass a lower bound.
 */
#include "engine/physics/BulletInterop.h"

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletState.h"

#include <algorithm>

namespace engine::bullet {

btVector3 ToBt(const Vector3& v) { return physics_detail::ToBt(v); }
btQuaternion ToBt(const Quaternion& q) { return physics_detail::ToBt(q); }

// m_slot is declared before m_shape, so the slot already exists when BuildShape fills it.
ColliderShape::ColliderShape(const Collider& c, const Vector3& scale)
    : m_slot(std::make_unique<physics_detail::ShapeSlot>()),
      m_shape(&physics_detail::Access::BuildShape(c, *m_slot, scale)) {}

// Defined here because unique_ptr needs the complete ShapeSlot type to delete it.
ColliderShape::~ColliderShape() = default;

btTransform BodyTransform(const Vector3& position, const Quaternion& rotation, const Vector3& centerOfMass) {
  return physics_detail::BodyTransformFor({position, rotation}, centerOfMass);
}

bool LayersAndKindsPass(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
  return physics_detail::LayersAndKindsPass(p0, p1);
}

float DynamicMass(const RigidBody& b) { return std::max(b.mass(), physics_detail::kMinMass); }
btVector3 LinearFactor(RigidbodyConstraints c) { return physics_detail::LinearFactor(c); }
btVector3 AngularFactor(RigidbodyConstraints c) { return physics_detail::AngularFactor(c); }

}  // namespace engine::bullet

#pragma once
// For programs that drive Bullet themselves beside the physics system (the benchmarks' Bullet-alone
// yardstick): the same shapes, poses, pair rule and body settings the system hands Bullet.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {
class Collider;
namespace physics_detail {
class ShapeSlot;
}
}  // namespace engine

namespace engine::bullet {

btVector3 ToBt(const Vector3& v);
btQuaternion ToBt(const Quaternion& q);
// The shape the physics system builds for the collider at that (absolute) scale, held for as long
// as this lives.
class ColliderShape {
 public:
  ColliderShape(const Collider& c, const Vector3& scale);
  ~ColliderShape();
  ColliderShape(const ColliderShape&) = delete;
  ColliderShape& operator=(const ColliderShape&) = delete;
  btCollisionShape* get() const { return m_shape; }

 private:
  std::unique_ptr<physics_detail::ShapeSlot> m_slot;
  btCollisionShape* m_shape;
};
// Bullet places a body at its centre of mass; the node sits at the body's local origin.
btTransform BodyTransform(const Vector3& position, const Quaternion& rotation, const Vector3& centerOfMass);
// The system's broadphase rule: layers' bits and masks, and never two unsimulated solids.
bool LayersAndKindsPass(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1);
// The mass Bullet is given for a dynamic body (a zero mass would make it static).
float DynamicMass(const RigidBody& b);
btVector3 LinearFactor(RigidbodyConstraints c);
btVector3 AngularFactor(RigidbodyConstraints c);

}  // namespace engine::bullet

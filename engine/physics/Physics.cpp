/*
 * Forwards ray casts and gravity to the PhysicsSystem of the current world, which Of finds or
 * adds, so even reading the gravity can create one. The layer-pair calls go to the shared
 * PhysicsSettings instead and need no world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

PhysicsSystem& Physics::Of(World& world) {
  if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
  // The unique_ptr hands the new system to the world; callers get only a reference.
  return *world.AddSystem(std::make_unique<PhysicsSystem>());
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  return Of(World::current()).Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
  return Of(World::current()).RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

Vector3 Physics::gravity() { return Of(World::current()).gravity(); }
void Physics::SetGravity(const Vector3& g) { Of(World::current()).SetGravity(g); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The matrix stores which pairs collide, hence the inverted flag. A layer outside 0-31 is logged
  // there and changes nothing.
  PhysicsSettings::Get().SetCollides(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // An out-of-range layer gives the same answer as a pair that collides, without an error line.
  if (layerA < 0 || layerA >= PhysicsSettings::kLayerCount || layerB < 0 || layerB >= PhysicsSettings::kLayerCount)
    return false;
  return !PhysicsSettings::Get().Collides(layerA, layerB);
}

}  // namespace engine

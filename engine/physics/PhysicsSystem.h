#pragma once
// One world's simulation. Every physics step it
//   1. takes in what changed: colliders and bodies added, removed or reshaped, layers, transforms
//      moved from outside (static colliders and kinematic bodies follow; dynamic bodies teleport);
//   2. advances Bullet by the fixed step (one substep);
//   3. writes the dynamic bodies' poses back to their transforms;
//   4. compares the touching pairs with the previous step's and calls the contact hooks.
//
// Contact rules. A pair reports only when at least one side has a rigid body (kinematic counts)
// and their layers collide. With a trigger on either side it reports OnTriggerEnter/Stay/Exit;
// two solid colliders report OnCollisionEnter/Stay/Exit only when one side is a dynamic body (two
// kinematic or static sides never touch). Each hook reaches every enabled component on the
// collider's node and on its rigid body's node (once when that is the same node).
//
// Hooks run after the whole step's pairs are known and may destroy or disable anything: a pair
// whose side left before its turn is skipped. When a collider leaves the simulation (disabled,
// destroyed, its node deactivated) its pairs end: the other side hears OnTriggerExit/
// OnCollisionExit at the next delivery, with the collider that left as `other` (it may read as
// destroyed; it stays readable for the call); the side that left hears nothing. A side is only
// told of an exit when it was told of the enter.
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class RigidBody;

class PhysicsSystem final : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  SystemOrder order() const override { return SystemOrder::Physics; }
  void PhysicsStep(World& world, float dt) override;

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Physics::kInfinity,
               int layerMask = Physics::kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance = Physics::kInfinity,
                                     int layerMask = Physics::kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);

  const Vector3& gravity() const;
  void SetGravity(const Vector3& g);

 private:
  struct Impl;
  // The components register, unregister and mark themselves dirty through m.
  friend class Collider;
  friend class RigidBody;

  std::unique_ptr<Impl> m;
};

}  // namespace engine

#pragma once
// The inside of PhysicsSystem: the Bullet world and the bookkeeping of what is in it.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/BulletState.h"
#include "engine/physics/detail/ContactTracker.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace physics_detail {

// Pairs worth a narrow-phase test: layers that collide (the proxies' group/mask carry the layer
// bits), at least one side moving with a body, never two parts of one body, and never two solids
// that are both static or kinematic (a body changing kind is re-added, so its pairs are filtered
// again).
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace physics_detail

struct PhysicsSystem::Impl {
  explicit Impl(PhysicsSystem& owner);
  ~Impl();

  // Takes in what changed since the last step (see Sync), then builds whatever waits to be built.
  void Sync(World& world, float dt);
  // A collider on a changed node: its layer, scale, place in its body or static pose.
  void SyncCollider(Collider* c);
  // A body's pose and velocities before the step; once per step.
  void SyncBody(RigidBody* b, float dt);
  void SyncBodies(const std::vector<RigidBody*>& list, float dt);
  // The body wants SyncBody next step although its node may not change (a move requested).
  void Request(RigidBody* b);
  // Keeps the list of dynamic bodies (synced every step) in line with how the body was built.
  void SetDynamic(RigidBody* b, bool dynamic);
  // Builds the colliders and bodies that were added or changed; queries call this too.
  void Refresh();
  // Bullet keeps contact points from earlier steps for the solver, and a point can outlive the
  // overlap it stood for; triggers have no solver, so their pairs start each step afresh.
  void ForgetTriggerPoints();
  void WriteBack();
  // Hits along the ray, nearest first (only the nearest unless `all`).
  std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                               QueryTriggers triggers, bool all);

  void Register(Collider* c);
  void Unregister(Collider* c);
  void MarkDirty(Collider* c);
  // A size or centre changed: the shape is remade in place at the next build (see Resize).
  void QueueResize(Collider* c);
  void Register(RigidBody* b);
  void Unregister(RigidBody* b);
  void MarkDirty(RigidBody* b);

  void Build(Collider* c);
  // Remakes a built collider's shape for its current size, scale and place, where it stands: it
  // stays in the world (and in its body's compound), keeping its pairs; only its bounds, and a
  // dynamic body's inertia, are brought up to date.
  void Resize(Collider* c);
  void Build(RigidBody* b);
  // Takes the collider out of the Bullet world and off its body (it stays registered).
  void Detach(Collider* c);
  void AddOwnObject(Collider* c);
  void RemoveFromWorld(RigidBody* b);
  // The world's gravity on a body that uses it (none on a kinematic one).
  void ApplyGravity(RigidBody* b);
  void PlaceTriggers(RigidBody* b);
  void WakeKinematic(RigidBody* b);
  void LetKinematicsSleep();

  PhysicsSystem& owner;
  physics_detail::PairFilter filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  physics_detail::ContactTracker contacts;

  std::vector<Collider*> colliders;       // registered; ColliderState::slot indexes it
  std::vector<RigidBody*> bodies;         // registered; BodyState::slot indexes it
  std::vector<RigidBody*> dynamicBodies;  // registered and built dynamic; BodyState::dynamicSlot
  std::vector<Ref<Collider>> dirtyColliders;
  std::vector<Ref<Collider>> resizedColliders;
  std::vector<Ref<RigidBody>> dirtyBodies;
  std::vector<Ref<RigidBody>> requests;         // bodies with a move requested through the API
  std::vector<RigidBody*> changedBodies;        // on this step's changed nodes, to be synced once built
  std::vector<RigidBody*> moving;               // this step's bodies that may need writing back
  std::vector<Ref<RigidBody>> wokenKinematics;  // kinematic bodies awake this step, with their triggers
  bool staticsChanged = false;                  // a static collider came or moved in this step
  std::uint64_t steps = 0;
  Vector3 gravity;
  std::uint64_t matrixVersion;
};

}  // namespace engine

#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/detail/SystemImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kFriction = 0.6f;
// Bullet's defaults (0.8 m/s, 1 rad/s) put slowly moving bodies to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

void FetchLines(const void* p, int lines) {
  for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

int LayerBit(int layer) { return static_cast<int>(1u << layer); }
int CollidesWith(int layer) { return static_cast<int>(PhysicsSettings::Get().collisionMask(layer)); }

// Within one compound, the layer matrix applies to each child pair.
bool ChildPairCollides(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
  const auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
  return !c0 || !c1 || PhysicsSettings::Get().Collides(State(*c0).layer, State(*c1).layer);
}

Vector3 AbsScale(const Node& n) { return glm::abs(n.transform()->lossyScale()); }

Pose NodePose(const Node& n) { return {n.transform()->position(), n.transform()->rotation()}; }

// Where a collider sits in its body node's unscaled frame, from the local values up the chain
// (exact, so that an unchanged hierarchy compares equal).
Pose ChildPose(const RigidBody& b, const Collider& c) {
  Pose p{c.center(), quat::Identity()};
  for (const Node* n = c.node(); n && n != b.node(); n = n->parent()) {
    const Transform* t = n->transform();
    p.position = t->localPosition() + t->localRotation() * (t->localScale() * p.position);
    p.rotation = t->localRotation() * p.rotation;
  }
  p.position *= b.transform()->lossyScale();
  return p;
}

Pose StaticPose(const Collider& c) {
  const Transform* t = c.transform();
  return {t->TransformPoint(c.center()), t->rotation()};
}

// The body node's pose as the simulation has it, or the node's own before the first build.
Pose BodyNodePose(const RigidBody& b) {
  const BodyState& s = State(b);
  return s.built ? NodePoseOf(s) : NodePose(*b.node());
}

// Puts a component on the system's list; false when it is registered already.
template <class T>
bool Enlist(std::vector<T*>& list, T* x, PhysicsSystem& owner) {
  auto& s = State(*x);
  if (s.system) return false;
  s.system = &owner;
  s.slot = static_cast<int>(list.size());
  list.push_back(x);
  return true;
}

template <class T>
void Delist(std::vector<T*>& list, T* x) {
  auto& s = State(*x);
  const auto i = static_cast<std::size_t>(s.slot);
  list[i] = list.back();
  State(*list[i]).slot = s.slot;
  list.pop_back();
  s.slot = -1;
  s.system = nullptr;
  s.dirty = false;
}

// Queues a registered component for building, once.
template <class T>
void QueueBuild(std::vector<Ref<T>>& dirty, T* x) {
  auto& s = State(*x);
  if (s.dirty) return;
  s.dirty = true;
  dirty.emplace_back(x);
}

bool Erase(std::vector<Collider*>& list, Collider* c) {
  auto it = std::find(list.begin(), list.end(), c);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!LayersAndKindsPass(p0, p1)) return false;
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  return BodyOf(o0) != BodyOf(o1);  // null twice: both static
}

// ---- Impl ------------------------------------------------------------------------------------

PhysicsSystem::Impl::Impl(PhysicsSystem& o)
    : owner(o), gravity(PhysicsSettings::Get().gravity()), matrixVersion(PhysicsSettings::Get().matrixVersion()) {
  // Objects that do not move keep their bounds; the system updates the ones it moves.
  world.setForceUpdateAllAabbs(false);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  gCompoundChildShapePairCallback = &ChildPairCollides;
  gCompoundCompoundChildShapePairCallback = &ChildPairCollides;
}

PhysicsSystem::Impl::~Impl() {
  // The world tears its nodes down first, so this is only a safety net.
  while (!colliders.empty()) Unregister(colliders.back());
  while (!bodies.empty()) Unregister(bodies.back());
  contacts.Clear();
}

void PhysicsSystem::Impl::Register(Collider* c) {
  if (!Enlist(colliders, c, owner)) return;
  MarkDirty(c);
  c->node()->TrackChanges();
}

void PhysicsSystem::Impl::Unregister(Collider* c) {
  if (!State(*c).system) return;
  Detach(c);
  contacts.Forget(c);
  Delist(colliders, c);
}

void PhysicsSystem::Impl::MarkDirty(Collider* c) {
  if (!State(*c).system) return;
  Detach(c);
  QueueBuild(dirtyColliders, c);
}

void PhysicsSystem::Impl::QueueResize(Collider* c) {
  ColliderState& s = State(*c);
  if (!s.system || s.dirty || s.resize) return;
  s.resize = true;
  resizedColliders.emplace_back(c);
}

void PhysicsSystem::Impl::Detach(Collider* c) {
  ColliderState& s = State(*c);
  if (s.objectInWorld) {
    world.removeCollisionObject(&s.object);
    s.objectInWorld = false;
  }
  if (RigidBody* b = s.body) {
    BodyState& bs = State(*b);
    if (Erase(bs.solids, c)) MarkDirty(b);  // its compound shape loses a child
    Erase(bs.triggers, c);
    s.body = nullptr;
  }
}

void PhysicsSystem::Impl::Register(RigidBody* b) {
  if (!Enlist(bodies, b, owner)) return;
  MarkDirty(b);
  b->node()->TrackChanges();
  if (State(*b).movePosition || State(*b).moveRotation) Request(b);
  // Colliders below may have belonged to a body further up, or been static.
  for (Collider* c : b->node()->GetComponentsInChildren<Collider>()) MarkDirty(c);
}

void PhysicsSystem::Impl::Unregister(RigidBody* b) {
  BodyState& s = State(*b);
  if (!s.system) return;
  RemoveFromWorld(b);
  std::vector<Collider*> members = s.solids;
  members.insert(members.end(), s.triggers.begin(), s.triggers.end());
  for (Collider* c : members) MarkDirty(c);  // to the next body up, or static
  SetDynamic(b, false);
  Delist(bodies, b);
  s.built = false;
  s.poseFromBody = false;
  s.movePosition.reset();
  s.moveRotation.reset();
}

void PhysicsSystem::Impl::MarkDirty(RigidBody* b) {
  if (!State(*b).system) return;
  RemoveFromWorld(b);
  QueueBuild(dirtyBodies, b);
}

void PhysicsSystem::Impl::Request(RigidBody* b) {
  BodyState& s = State(*b);
  if (s.requested) return;
  s.requested = true;
  requests.emplace_back(b);
}

void PhysicsSystem::Impl::SetDynamic(RigidBody* b, bool dynamic) {
  BodyState& s = State(*b);
  if (dynamic == (s.dynamicSlot >= 0)) return;
  if (dynamic) {
    s.dynamicSlot = static_cast<int>(dynamicBodies.size());
    dynamicBodies.push_back(b);
    return;
  }
  const auto i = static_cast<std::size_t>(s.dynamicSlot);
  dynamicBodies[i] = dynamicBodies.back();
  State(*dynamicBodies[i]).dynamicSlot = s.dynamicSlot;
  dynamicBodies.pop_back();
  s.dynamicSlot = -1;
}

void PhysicsSystem::Impl::RemoveFromWorld(RigidBody* b) {
  BodyState& s = State(*b);
  if (!s.inWorld) return;
  world.removeRigidBody(&s.rb);
  s.inWorld = false;
}

void PhysicsSystem::Impl::Refresh() {
  if (const auto v = PhysicsSettings::Get().matrixVersion(); v != matrixVersion) {
    // Bullet filters pairs when they form: re-add everything under the new matrix.
    matrixVersion = v;
    for (Collider* c : colliders) MarkDirty(c);
  }
  for (const Ref<Collider>& r : resizedColliders)
    if (Collider* c = r.get(); c && State(*c).resize) Resize(c);
  resizedColliders.clear();
  // Colliders first: building one may mark its body dirty.
  for (std::size_t i = 0; i < dirtyColliders.size(); ++i)
    if (Collider* c = dirtyColliders[i].get()) Build(c);
  dirtyColliders.clear();
  for (std::size_t i = 0; i < dirtyBodies.size(); ++i)
    if (RigidBody* b = dirtyBodies[i].get()) Build(b);
  dirtyBodies.clear();
}

void PhysicsSystem::Impl::Build(Collider* c) {
  ColliderState& s = State(*c);
  if (!s.dirty || !s.system) return;
  s.dirty = false;
  s.resize = false;
  const Node& n = *c->node();
  s.layer = n.layer();
  s.shapeScale = AbsScale(n);
  Access::BuildShape(*c, s.shape, s.shapeScale).setUserPointer(c);
  s.body = NearestBody(&n);
  if (s.body) {
    BodyState& bs = State(*s.body);
    s.childPose = ChildPose(*s.body, *c);
    s.inBody = InBody(bs, s.childPose);
    (c->isTrigger() ? bs.triggers : bs.solids).push_back(c);
    if (!c->isTrigger()) MarkDirty(s.body);
  }
  if (c->isTrigger() || !s.body) AddOwnObject(c);
}

void PhysicsSystem::Impl::Resize(Collider* c) {
  ColliderState& s = State(*c);
  s.resize = false;
  if (!s.system || s.dirty) return;  // a build is on its way
  s.shapeScale = AbsScale(*c->node());
  Access::BuildShape(*c, s.shape, s.shapeScale).setUserPointer(c);
  RigidBody* b = s.body;
  if (!b) {
    s.syncedWorld = c->transform()->localToWorldMatrix();
    s.object.setCollisionShape(s.shape.get());
    s.object.setWorldTransform(ToBt(StaticPose(*c)));
    world.updateSingleAabb(&s.object);  // static objects sleep: Bullet leaves their bounds alone
    staticsChanged = true;
    return;
  }
  BodyState& bs = State(*b);
  s.childPose = ChildPose(*b, *c);
  s.inBody = InBody(bs, s.childPose);
  if (c->isTrigger()) {
    s.object.setCollisionShape(s.shape.get());
    if (bs.built) s.object.setWorldTransform(bs.rb.getWorldTransform() * s.inBody);
    world.updateSingleAabb(&s.object);
    if (bs.kinematic) WakeKinematic(b);  // its pairs with sleepers are tested again
    return;
  }
  if (bs.dirty || !bs.compound) return;  // the body's build reads the new shape
  const auto child = std::find(bs.solids.begin(), bs.solids.end(), c);
  if (child == bs.solids.end()) return MarkDirty(c);
  // The child's bounds, and the compound's.
  bs.compound->updateChildTransform(static_cast<int>(child - bs.solids.begin()), s.inBody);
  btRigidBody& rb = bs.rb;
  if (!bs.kinematic) {  // as a build of the body would leave it: new inertia, awake
    const float mass = std::max(b->mass(), kMinMass);
    btVector3 inertia;
    bs.compound->calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
  } else {
    rb.forceActivationState(ACTIVE_TAG);
    wokenKinematics.emplace_back(b);
  }
  if (bs.inWorld) {
    world.updateSingleAabb(&rb);
    // Its contacts start afresh, as they would with a body built anew: points kept from the old
    // shape would steer the solver wrongly.
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rb.getBroadphaseHandle(), &dispatcher);
  }
}

void PhysicsSystem::Impl::AddOwnObject(Collider* c) {
  ColliderState& s = State(*c);
  btCollisionObject& o = s.object;
  o.setCollisionShape(s.shape.get());
  o.setUserPointer(c);
  o.setUserIndex(kColliderTag);
  o.setFriction(kFriction);
  o.setCollisionFlags((s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
                      (c->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // Static objects sleep (Bullet skips pairs of two sleepers); a trigger on a body wakes and
  // sleeps with it (see WakeKinematic for a kinematic body's).
  o.forceActivationState(s.body ? ACTIVE_TAG : ISLAND_SLEEPING);
  if (!s.body)
    staticsChanged = true;
  else if (s.body->isKinematic())
    wokenKinematics.emplace_back(s.body);
  o.setWorldTransform(ToBt(s.body ? Compose(BodyNodePose(*s.body), s.childPose) : StaticPose(*c)));
  s.syncedWorld = c->transform()->localToWorldMatrix();
  world.addCollisionObject(&o, LayerBit(s.layer), CollidesWith(s.layer));
  s.objectInWorld = true;
}

void PhysicsSystem::Impl::Build(RigidBody* b) {
  BodyState& s = State(*b);
  if (!s.dirty || !s.system) return;
  s.dirty = false;
  btRigidBody& rb = s.rb;
  const bool kinematic = b->isKinematic();
  const bool wasKinematic = s.built && s.kinematic;
  const Vector3 com = b->centerOfMass();
  const bool comMoved = !s.built || com != s.builtCenterOfMass;
  const Pose nodePose = BodyNodePose(*b);
  if (!s.built) s.syncedWorld = b->transform()->localToWorldMatrix();
  s.kinematic = kinematic;
  SetDynamic(b, !kinematic);
  s.builtCenterOfMass = com;

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.solids.size()));
  int group = 0, mask = 0;
  for (Collider* c : s.solids) {
    ColliderState& cs = State(*c);
    cs.childPose = ChildPose(*b, *c);
    cs.inBody = InBody(s, cs.childPose);
    compound->addChildShape(cs.inBody, cs.shape.get());
    group |= LayerBit(cs.layer);
    mask |= CollidesWith(cs.layer);
  }
  rb.setCollisionShape(s.solids.empty() ? static_cast<btCollisionShape*>(&s.emptyShape) : compound.get());
  s.compound = std::move(compound);

  if (kinematic) {
    rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    // setMassProps marks a massless body static; kinematic is what it is.
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    // Awake in the step it is built in; from then on only in the steps it is moved (WakeKinematic).
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
    wokenKinematics.emplace_back(b);
  } else {
    const float mass = std::max(b->mass(), kMinMass);
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5 without solids
    if (!s.solids.empty()) s.compound->calculateLocalInertia(mass, inertia);
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(mass, inertia);
    if (wasKinematic) {  // a kinematic body's motion was never its own
      rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
      rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
  }
  rb.updateInertiaTensor();
  rb.setLinearFactor(LinearFactor(b->constraints()));
  rb.setAngularFactor(AngularFactor(b->constraints()));
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  ApplyGravity(b);
  rb.setDamping(0.0f, 0.0f);  // drag is applied per step (Sync)
  rb.setFriction(kFriction);
  rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
  rb.setUserPointer(b);
  rb.setUserIndex(kBodyTag);
  if (comMoved) PlaceBody(s, nodePose, false);  // Bullet's origin is the centre of mass
  s.built = true;

  for (Collider* c : s.triggers) {
    ColliderState& cs = State(*c);
    cs.inBody = InBody(s, cs.childPose);
    cs.object.forceActivationState(ACTIVE_TAG);
  }
  // A kinematic body with triggers only has nothing to simulate: its triggers stand in the world.
  if (!s.solids.empty() || !kinematic) {
    world.addRigidBody(&rb, group, mask);
    s.inWorld = true;
  }
}

void PhysicsSystem::Impl::ApplyGravity(RigidBody* b) {
  btRigidBody& rb = State(*b).rb;
  const bool falls = b->useGravity() && !b->isKinematic();
  rb.setGravity(falls ? ToBt(gravity) : btVector3(0.0f, 0.0f, 0.0f));
  if (falls) rb.activate(true);  // a body asleep on the ground may now be pulled off it
}

void PhysicsSystem::Impl::PlaceTriggers(RigidBody* b) {
  const BodyState& s = State(*b);
  const btTransform& body = s.rb.getWorldTransform();
  for (Collider* c : s.triggers) {
    ColliderState& cs = State(*c);
    cs.object.setWorldTransform(body * cs.inBody);
    if (!s.kinematic) cs.object.setActivationState(s.rb.isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
  if (s.kinematic) WakeKinematic(b);
}

// A kinematic body and its triggers are awake in the steps it moves or is built in (its triggers
// also whenever a static collider comes or moves); otherwise they sleep, as Bullet would let them
// only after two seconds of standing still. Their pairs with sleepers then keep what they had:
// nothing on either side moved, and anything that moves into them is awake itself.
void PhysicsSystem::Impl::WakeKinematic(RigidBody* b) {
  for (Collider* c : State(*b).triggers) State(*c).object.forceActivationState(ACTIVE_TAG);
  wokenKinematics.emplace_back(b);
}

void PhysicsSystem::Impl::LetKinematicsSleep() {
  for (const auto& r : wokenKinematics) {
    RigidBody* b = r.get();
    if (!b || State(*b).system != &owner || !State(*b).kinematic) continue;
    BodyState& s = State(*b);
    // Standing still this step: the velocity Bullet would now work out is nought.
    s.rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    s.rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    s.rb.setInterpolationWorldTransform(s.rb.getWorldTransform());
    s.rb.forceActivationState(ISLAND_SLEEPING);
    for (Collider* c : s.triggers) State(*c).object.forceActivationState(ISLAND_SLEEPING);
  }
  wokenKinematics.clear();
}

// What nothing announces is looked for on the nodes that changed (tracked since their collider or
// body registered): layer changes, new scales, colliders moved inside their body, and transforms
// moved from outside. Dynamic bodies are simulated, so they are looked at every step.
void PhysicsSystem::Impl::Sync(World& w, float dt) {
  ++steps;
  moving.clear();
  changedBodies.clear();
  LetKinematicsSleep();
  // One pass, while each node is at hand. Bodies are synced once everything waiting is built.
  w.TakeChangedNodes([&](Node* n) {
    const auto& components = n->components();
    for (std::size_t i = 1; i < components.size(); ++i) {  // 0 is the transform
      Component* component = components[i].get();
      if (auto* c = Node::As<Collider>(component)) {
        if (State(*c).system == &owner) SyncCollider(c);
      } else if (auto* b = Node::As<RigidBody>(component); b && State(*b).system == &owner) {
        changedBodies.push_back(b);
      }
    }
  });
  Refresh();
  SyncBodies(changedBodies, dt);
  SyncBodies(dynamicBodies, dt);
  for (const auto& r : requests)
    if (RigidBody* b = r.get()) {
      State(*b).requested = false;
      if (State(*b).system == &owner) SyncBody(b, dt);
    }
  requests.clear();
  if (!staticsChanged) return;
  staticsChanged = false;
  for (RigidBody* b : bodies)
    if (State(*b).built && State(*b).kinematic && !State(*b).triggers.empty()) WakeKinematic(b);
}

void PhysicsSystem::Impl::SyncBodies(const std::vector<RigidBody*>& list, float dt) {
  // Each body's state, Bullet body and triggers lie in allocations of their own: fetching them a
  // few bodies ahead overlaps the cache misses that otherwise make up most of this loop.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 8 < n) FetchLines(&State(*list[i + 8]), 3);
    if (i + 4 < n) {
      const BodyState& s = State(*list[i + 4]);
      FetchLines(&s.rb, 4);
      FetchLines(s.triggers.data(), 1);
    }
    if (i + 2 < n)
      for (const Collider* c : State(*list[i + 2]).triggers) {
        FetchLines(&State(*c).inBody, 1);
        FetchLines(&State(*c).object, 2);
      }
    SyncBody(list[i], dt);
  }
}

void PhysicsSystem::Impl::SyncCollider(Collider* c) {
  ColliderState& s = State(*c);
  if (s.dirty) return;
  const Node& n = *c->node();
  if (n.layer() != s.layer) {
    MarkDirty(c);
  } else if (s.body) {
    if (AbsScale(n) != s.shapeScale || ChildPose(*s.body, *c) != s.childPose) Resize(c);
  } else if (const Matrix4x4& m = n.transform()->localToWorldMatrix(); m != s.syncedWorld) {
    if (AbsScale(n) != s.shapeScale) return Resize(c);
    s.syncedWorld = m;
    s.object.setWorldTransform(ToBt(StaticPose(*c)));
    world.updateSingleAabb(&s.object);  // static objects sleep: Bullet leaves their bounds alone
    staticsChanged = true;
  }
}

void PhysicsSystem::Impl::SyncBody(RigidBody* b, float dt) {
  BodyState& s = State(*b);
  if (s.syncedStep == steps) return;
  s.syncedStep = steps;
  btRigidBody& rb = s.rb;
  // A kinematic body follows its transform; a dynamic one moved from outside teleports.
  bool moved = !s.kinematic;  // dynamic bodies moved in the last step (or have just gone to sleep)
  if (const Matrix4x4& m = b->transform()->localToWorldMatrix(); m != s.syncedWorld) {
    s.syncedWorld = m;
    PlaceBody(s, NodePose(*b->node()), s.kinematic);
    moved = true;
  }
  if (s.movePosition || s.moveRotation) {
    Pose p = NodePoseOf(s);
    if (s.movePosition) p.position = *s.movePosition;
    if (s.moveRotation) p.rotation = *s.moveRotation;
    s.movePosition.reset();
    s.moveRotation.reset();
    PlaceBody(s, p, s.kinematic);
    s.poseFromBody = true;
    moved = true;
  }
  if (!s.kinematic) {
    if (rb.isActive()) {
      rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - b->drag() * dt));
      rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - b->angularDrag() * dt));
    }
    s.velocityBeforeStep = FromBt(rb.getLinearVelocity());
  }
  if (moved || s.poseFromBody) PlaceTriggers(b);
  if (!s.kinematic || s.poseFromBody) moving.push_back(b);
}

void PhysicsSystem::Impl::ForgetTriggerPoints() {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Pairs of two sleepers are not tested again: they keep what they had.
    if ((!o0->hasContactResponse() || !o1->hasContactResponse()) && (o0->isActive() || o1->isActive()))
      m->clearManifold();
  }
}

void PhysicsSystem::Impl::WriteBack() {
  for (RigidBody* b : moving) {
    BodyState& s = State(*b);
    const bool moved = s.kinematic ? s.poseFromBody : s.inWorld && s.rb.isActive();
    if (!moved) continue;
    const Pose p = NodePoseOf(s);
    Transform* t = b->transform();
    t->SetPositionAndRotation(p.position, p.rotation);
    s.syncedWorld = t->localToWorldMatrix();
    s.poseFromBody = false;
  }
  moving.clear();
}

// ---- PhysicsSystem ---------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : m(std::make_unique<Impl>(*this)) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::PhysicsStep(World& world, float dt) {
  if (dt <= 0.0f) return;
  m->Sync(world, dt);
  m->ForgetTriggerPoints();
  m->world.stepSimulation(dt, 0, dt);  // no substeps: the world's fixed step is the step
  m->WriteBack();
  m->contacts.Gather(m->dispatcher);
  m->contacts.Deliver();
}

const Vector3& PhysicsSystem::gravity() const { return m->gravity; }

void PhysicsSystem::SetGravity(const Vector3& g) {
  m->gravity = g;
  for (RigidBody* b : m->bodies) m->ApplyGravity(b);
}

}  // namespace engine

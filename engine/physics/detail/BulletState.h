#pragma once
// The Bullet side of the physics components. Only the physics sources include this.
#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class PhysicsSystem;
}

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// What a Bullet object's user pointer is: the user index says.
enum ObjectTag : int { kBodyTag = 1, kColliderTag = 2 };

struct Pose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  friend bool operator==(const Pose&, const Pose&) = default;
};

// Degenerate (zero-size) shapes confuse the narrow phase: sizes stay above this.
inline constexpr float kMinShapeExtent = 1e-4f;
// Bullet reads a zero mass as static: a dynamic body is never lighter than this.
inline constexpr float kMinMass = 1e-7f;

inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

// Room for any collider's shape. A collider that is resized gets its new shape made in the same
// place: nothing is allocated, and the compound or object holding it keeps its pointer.
class ShapeSlot {
 public:
  ShapeSlot() = default;
  ShapeSlot(const ShapeSlot&) = delete;
  ShapeSlot& operator=(const ShapeSlot&) = delete;
  ~ShapeSlot() { Clear(); }

  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    static_assert(sizeof(T) <= sizeof(m_bytes) && alignof(T) <= kAlign, "a shape the slot has no room for");
    Clear();
    T* shape = ::new (static_cast<void*>(m_bytes)) T(std::forward<Args>(args)...);
    m_shape = shape;
    return *shape;
  }
  btCollisionShape* get() const { return m_shape; }
  void Clear() {
    if (m_shape) std::exchange(m_shape, nullptr)->~btCollisionShape();
  }

 private:
  static constexpr std::size_t kAlign = 16;  // Bullet's own alignment of its shapes
  alignas(kAlign) std::byte m_bytes[std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape)})];
  btCollisionShape* m_shape = nullptr;
};

// What every step reads comes first in both states: they are read for every moving body.
struct ColliderState {
  PhysicsSystem* system = nullptr;  // while registered (enabled on an active node)
  bool dirty = false;               // waiting to be (re)built
  bool resize = false;              // waiting to have its shape remade in place
  bool objectInWorld = false;
  int layer = 0;                // the node's layer when built
  RigidBody* body = nullptr;    // the body it belongs to (a registered one), or null
  Vector3 shapeScale{0.0f};     // the absolute lossy scale the shape was built for
  Pose childPose;               // on a body: its pose in the body node's unscaled frame
  btTransform inBody;           // on a body: the same, from Bullet's body origin (its centre of mass)
  Matrix4x4 syncedWorld{0.0f};  // own object: the node's matrix when last synced
  ShapeSlot shape;
  int slot = -1;  // index in the system's collider list
  // Static colliders and triggers are Bullet objects of their own; the solid colliders of a body
  // are children of the body's compound shape. Held in place: a separate allocation costs a
  // cache miss per moving trigger per step.
  btCollisionObject object;
};

struct BodyState {
  PhysicsSystem* system = nullptr;  // while registered (enabled on an active node)
  std::uint64_t syncedStep = 0;     // the step it was last synced for
  bool built = false;               // rb holds a pose from the node
  bool inWorld = false;             // rb is in the Bullet world
  bool dirty = false;
  bool kinematic = false;     // as built
  bool poseFromBody = false;  // moved through the RigidBody API since the last write-back
  bool requested = false;     // on the system's request list
  Vector3 builtCenterOfMass{0.0f};
  Matrix4x4 syncedWorld{0.0f};  // the node's matrix at the last sync or write-back
  std::vector<Collider*> triggers;
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  Vector3 velocityBeforeStep{0.0f};
  std::vector<Collider*> solids;  // solids[i] is child i of the compound
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape emptyShape;  // stands in while the body has no solid collider
  int slot = -1;            // index in the system's body list
  int dynamicSlot = -1;     // index in the system's dynamic body list
  // Held in place, after the shapes it points at (so that it goes first).
  btRigidBody rb{btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &emptyShape, btVector3(1.0f, 1.0f, 1.0f))};
};

inline Pose Compose(const Pose& parent, const Pose& local) {
  return {parent.position + parent.rotation * local.position, parent.rotation * local.rotation};
}

inline btVector3 LinearFactor(RigidbodyConstraints c) {
  using RC = RigidbodyConstraints;
  return {Has(c, RC::FreezePositionX) ? 0.0f : 1.0f, Has(c, RC::FreezePositionY) ? 0.0f : 1.0f,
          Has(c, RC::FreezePositionZ) ? 0.0f : 1.0f};
}
inline btVector3 AngularFactor(RigidbodyConstraints c) {
  using RC = RigidbodyConstraints;
  return {Has(c, RC::FreezeRotationX) ? 0.0f : 1.0f, Has(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
          Has(c, RC::FreezeRotationZ) ? 0.0f : 1.0f};
}

// The components' Bullet state, for the physics sources.
struct Access {
  static ColliderState& State(const Collider& c) { return *c.m_state; }
  static BodyState& State(const RigidBody& b) { return *b.m_state; }
  static btCollisionShape& BuildShape(const Collider& c, ShapeSlot& slot, const Vector3& scale) {
    return c.BuildShape(slot, scale);
  }
};

inline ColliderState& State(const Collider& c) { return Access::State(c); }
inline BodyState& State(const RigidBody& b) { return Access::State(b); }

// Bullet places a body at its centre of mass; the node sits at the body's local origin.
inline Pose NodePoseOf(const BodyState& s) {
  const btTransform& t = s.rb.getWorldTransform();
  const Quaternion q = FromBt(t.getRotation());
  return {FromBt(t.getOrigin()) - q * s.builtCenterOfMass, q};
}
inline btTransform BodyTransformFor(const Pose& node, const Vector3& centerOfMass) {
  return ToBt(Pose{node.position + node.rotation * centerOfMass, node.rotation});
}
inline btTransform InBody(const BodyState& s, const Pose& childPose) {
  return ToBt(Pose{childPose.position - s.builtCenterOfMass, childPose.rotation});
}
// Puts the body there at once. `sweep` keeps where it came from, so that Bullet gives a kinematic
// body the velocity of the move (it then pushes what is in the way).
inline void PlaceBody(BodyState& s, const Pose& node, bool sweep) {
  const btTransform t = BodyTransformFor(node, s.builtCenterOfMass);
  s.rb.setWorldTransform(t);
  if (!sweep) s.rb.setInterpolationWorldTransform(t);
  s.rb.activate(true);  // a kinematic body at rest sleeps, and a moved one must say where it went
}

// The collider behind a Bullet object (and child shape index, for a body's compound).
inline Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyTag) return nullptr;
  const auto& solids = State(*static_cast<RigidBody*>(o->getUserPointer())).solids;
  if (childIndex >= 0 && childIndex < static_cast<int>(solids.size()))
    return solids[static_cast<std::size_t>(childIndex)];
  return solids.size() == 1 ? solids.front() : nullptr;
}

// The nearest registered rigid body at or above a node: the one its colliders belong to.
inline RigidBody* NearestBody(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    for (const auto& c : n->components())
      if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && State(*b).system) return b;
  return nullptr;
}

// The rigid body a Bullet object moves with; null for a static collider.
inline RigidBody* BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) return static_cast<RigidBody*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderTag) return State(*static_cast<Collider*>(o->getUserPointer())).body;
  return nullptr;
}

// The layers' bits and masks let the pair through, and it is not two solids of which neither is
// simulated: those neither push each other nor report a collision (a kinematic body resting on
// the ground would otherwise be tested against it every step).
inline bool LayersAndKindsPass(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  return !(o0->hasContactResponse() && o1->hasContactResponse() && o0->isStaticOrKinematicObject() &&
           o1->isStaticOrKinematicObject());
}

}  // namespace engine::physics_detail

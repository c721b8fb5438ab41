/*
 * Holds the settings the collider shapes share and tells the physics system when they change.
 * OnEnable registers the collider with its world's system and OnDisable unregisters it. Edits only
 * mark or queue the collider through the system pointer in m_state; while that is null they just
 * change the fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/SystemImpl.h"

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(Collider) { f("isTrigger", &Collider::m_isTrigger)("center", &Collider::m_center); }

Collider::Collider() : m_state(std::make_unique<ColliderState>()) {}

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == m_isTrigger) return;
  m_isTrigger = trigger;
  ShapeChanged();
}

// Moving the centre queues a resize, not the rebuild that a trigger change asks for.
void Collider::SetCenter(const Vector3& center) { SetSizeField(m_center, center); }

void Collider::ShapeChanged() {
  if (m_state->system) m_state->system->m->MarkDirty(this);
}

void Collider::SizeChanged() {
  if (m_state->system) m_state->system->m->QueueResize(this);
}

RigidBody* Collider::attachedRigidbody() const { return node() ? NearestBody(node()) : nullptr; }

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return {};
  const Transform* t = transform();
  ShapeSlot slot;  // the shape as the simulation would build it, without allocating
  btVector3 min, max;
  // The shape is built around its own origin, so the centre enters through the pose, with the
  // node's scale already applied by TransformPoint.
  BuildShape(slot, glm::abs(t->lossyScale())).getAabb(ToBt(Pose{t->TransformPoint(m_center), t->rotation()}), min, max);
  return Bounds::FromMinMax(FromBt(min), FromBt(max));
}

void Collider::OnEnable() { Physics::Of(world()).m->Register(this); }

void Collider::OnDisable() {
  if (m_state->system) m_state->system->m->Unregister(this);
}

void Collider::OnValidate() { ShapeChanged(); }

// It may now belong to another body (or none).
void Collider::OnTransformParentChanged() { ShapeChanged(); }

}  // namespace engine

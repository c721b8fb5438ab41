#include "engine/physics/Collider.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/SystemImpl.h"

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(Collider) {
  f("isTrigger", &Collider::m_isTrigger);
  f("center", &Collider::m_center);
}

Collider::Collider() : m_state(std::make_unique<ColliderState>()) {}

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) { SetShapeField(m_isTrigger, trigger); }

void Collider::SetCenter(const Vector3& center) { SetShapeField(m_center, center); }

void Collider::ShapeChanged() {
  if (m_state->system) m_state->system->m->MarkDirty(this);
}

RigidBody* Collider::attachedRigidbody() const { return node() ? NearestBody(node()) : nullptr; }

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return {};
  const Transform* t = transform();
  const auto shape = CreateShape(glm::abs(t->lossyScale()));
  btVector3 min, max;
  shape->getAabb(ToBt(Pose{t->TransformPoint(m_center), t->rotation()}), min, max);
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

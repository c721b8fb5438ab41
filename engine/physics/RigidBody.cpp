/*
 * Keeps the body's settings as plain fields and its motion in the Bullet body inside m_state. A
 * setting changed through SetProperty only marks the body dirty with the physics system, while
 * velocities, forces and teleports reach the Bullet body at once. Enabling registers with the
 * world's system; while m_state->system is null, change and move notifications are dropped. Until
 * the Bullet body holds a pose, position and rotation go through the transform instead.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/SystemImpl.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(RigidBody) {
  f("mass", &RigidBody::m_mass);
  f("drag", &RigidBody::m_drag);
  f("angularDrag", &RigidBody::m_angularDrag);
  f("useGravity", &RigidBody::m_useGravity);
  f("isKinematic", &RigidBody::m_isKinematic);
  f("constraints", &RigidBody::m_constraints);
  f("centerOfMass", &RigidBody::m_centerOfMass);
}

RigidBody::RigidBody() : m_state(std::make_unique<BodyState>()) {}

RigidBody::~RigidBody() = default;

void RigidBody::PropertiesChanged() {
  if (m_state->system) m_state->system->m->MarkDirty(this);
}

void RigidBody::MoveRequested() {
  if (m_state->system) m_state->system->m->Request(this);
}

void RigidBody::SetMass(float mass) { SetProperty(m_mass, mass); }

void RigidBody::SetUseGravity(bool on) { SetProperty(m_useGravity, on); }

void RigidBody::SetIsKinematic(bool on) { SetProperty(m_isKinematic, on); }

void RigidBody::SetConstraints(RigidbodyConstraints constraints) {
  if (m_constraints == constraints) return;
  // Assigned before the setters below, because they mask with m_constraints: under FreezePositionY
  // a velocity of (3, -2, 0) becomes (3, 0, 0).
  m_constraints = constraints;
  // What the frozen axes already carry stops at once.
  SetVelocity(velocity());
  SetAngularVelocity(angularVelocity());
  PropertiesChanged();
}

void RigidBody::SetCenterOfMass(const Vector3& local) { SetProperty(m_centerOfMass, local); }

// Uses the field, not the built centre, so a new value shows here before the rebuild.
Vector3 RigidBody::worldCenterOfMass() const { return position() + rotation() * m_centerOfMass; }

Vector3 RigidBody::velocity() const { return FromBt(m_state->rb.getLinearVelocity()); }

void RigidBody::SetVelocity(const Vector3& v) {
  m_state->rb.setLinearVelocity(ToBt(v) * LinearFactor(m_constraints));
  if (!m_isKinematic) m_state->rb.activate(true);
}

Vector3 RigidBody::angularVelocity() const { return FromBt(m_state->rb.getAngularVelocity()); }

void RigidBody::SetAngularVelocity(const Vector3& w) {
  m_state->rb.setAngularVelocity(ToBt(w) * AngularFactor(m_constraints));
  if (!m_isKinematic) m_state->rb.activate(true);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
  if (m_isKinematic) return;
  // The clamp keeps the impulse division finite at zero mass; an impulse of 10 on mass 2 adds 5 to
  // the velocity.
  const float mass = std::max(m_mass, kMinMass);
  switch (mode) {
    case ForceMode::Force: m_state->rb.applyCentralForce(ToBt(force) * LinearFactor(m_constraints)); break;
    case ForceMode::Acceleration:
      // Scaled up by the mass because Bullet divides it out again when integrating the force.
      m_state->rb.applyCentralForce(ToBt(force * mass) * LinearFactor(m_constraints));
      break;
    case ForceMode::Impulse: SetVelocity(velocity() + force / mass); break;
    case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
  }
  m_state->rb.activate(true);
}

Vector3 RigidBody::position() const { return m_state->built ? NodePoseOf(*m_state).position : transform()->position(); }

Quaternion RigidBody::rotation() const {
  return m_state->built ? NodePoseOf(*m_state).rotation : transform()->rotation();
}

void RigidBody::SetPosition(const Vector3& p) {
  if (!m_state->built) return transform()->SetPosition(p);
  // Read back from Bullet, so a SetRotation made just before is kept.
  Pose pose = NodePoseOf(*m_state);
  pose.position = p;
  // Without a sweep the interpolation transform jumps too, so a kinematic body gains no velocity
  // from the teleport.
  PlaceBody(*m_state, pose, false);
  m_state->poseFromBody = true;
  MoveRequested();
}

// Turns about the node's origin, not the centre of mass: with the centre at (0, 1, 0), a quarter
// turn about z from no rotation leaves the node in place and swings the centre to (-1, 0, 0) from
// it.
void RigidBody::SetRotation(const Quaternion& q) {
  if (!m_state->built) return transform()->SetRotation(q);
  Pose pose = NodePoseOf(*m_state);
  pose.rotation = glm::normalize(q);
  PlaceBody(*m_state, pose, false);
  m_state->poseFromBody = true;
  MoveRequested();
}

void RigidBody::MovePosition(const Vector3& p) {
  m_state->movePosition = p;
  MoveRequested();
}

void RigidBody::MoveRotation(const Quaternion& q) {
  m_state->moveRotation = glm::normalize(q);
  MoveRequested();
}

void RigidBody::Sleep() {
  if (m_isKinematic) return;
  // Cleared first, or the body would resume its old motion on waking.
  m_state->rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  m_state->rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  m_state->rb.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() { m_state->rb.activate(true); }

bool RigidBody::IsSleeping() const { return !m_isKinematic && m_state->rb.getActivationState() == ISLAND_SLEEPING; }

void RigidBody::OnEnable() { Physics::Of(world()).m->Register(this); }

void RigidBody::OnDisable() {
  if (m_state->system) m_state->system->m->Unregister(this);
}

void RigidBody::OnValidate() { PropertiesChanged(); }

}  // namespace engine

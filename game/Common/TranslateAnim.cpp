/*
 * Moves a node once per physics step, either toward a MoveTo target or by the sum of its velocity
 * lists. FixedUpdate tries the MoveTo first and goes on to the velocities unless the move arrived
 * in that step. m_IsRigidbody, together with a known body, decides whether the body or the
 * transform is moved. Start replaces the engine-wide physics step and OnDestroy puts the saved one
 * back.
 */
#include "Common/TranslateAnim.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(TranslateAnim) {
  ENGINE_FIELD(curve);
  ENGINE_FIELD(arrivedCheckDistance);
  ENGINE_FIELD(vAtten);
  ENGINE_FIELD(m);
  ENGINE_FIELD(step);
}

namespace {
// Longer physics steps than this (1/60 s and a margin) stop all force movement.
constexpr float kLongestStep = 0.016766667f;
}  // namespace

void TranslateAnim::Awake() {
  Component::Awake();
  m_RigidBody = node()->GetComponentInChildren<engine::RigidBody>();
  if (m_RigidBody) m_IsRigidbody = true;
}

void TranslateAnim::Start() {
  Component::Start();
  // The step belongs to the whole engine, so the old value must be saved before it is overwritten.
  originalFixedDeltaTime = engine::Time::fixedDeltaTime();
  engine::Time::SetFixedDeltaTime(UseFixedDeltaTime);
  m_StepChanged = true;
}

void TranslateAnim::OnDestroy() {
  // One that never started never changed the step, so it has nothing to put back.
  if (m_StepChanged) engine::Time::SetFixedDeltaTime(originalFixedDeltaTime);
  Component::OnDestroy();
}

void TranslateAnim::set_isRigidBody(bool value) {
  m_IsRigidbody = value;
  if (value && !m_RigidBody) m_RigidBody = node()->GetComponentInChildren<engine::RigidBody>();
}

// The direction is normalized, so only power sets the speed: power 10 with m = 2 gives 5.
Velocity TranslateAnim::Force2Velocity(const Force& force) const {
  return Velocity(engine::vec::Normalized(force.dir), force.power / m, force.atten);
}

void TranslateAnim::AddVelValueForOneFrame(std::vector<Velocity>& forward, float f) {
  for (Velocity& v : forward) v.tempValue = f;
}

void TranslateAnim::MoveTo(engine::Vector3 targetPos, float time) {
  moveToTarget = true;
  curAnimBeginTime = engine::Time::realtimeSinceStartup();
  m_AnimTime = time;
  m_TargetPos = targetPos;
  m_AnimDir = targetPos - Position();
  m_AverageSpeed = engine::vec::Magnitude(m_AnimDir) / time;
}

void TranslateAnim::Stop() {
  ClearVelocity();
  curAnimRealUseTime = engine::Time::realtimeSinceStartup() - curAnimBeginTime;
}

float TranslateAnim::GetDistance(engine::Vector3 targetPos) const {
  return engine::vec::Distance(transform()->position(), targetPos);
}

engine::Vector3 TranslateAnim::Position() const {
  return m_IsRigidbody && m_RigidBody ? m_RigidBody->position() : transform()->position();
}

void TranslateAnim::SetPosition(const engine::Vector3& p) {
  if (m_IsRigidbody && m_RigidBody)
    m_RigidBody->SetPosition(p);
  else
    transform()->SetPosition(p);
}

// Scales the average speed by the curve's local slope. On a linear curve the slope is 1, so 6
// units in 2 s move 3 / 60 = 0.05 per step.
engine::Vector3 TranslateAnim::MoveVector(float distance) const {
  const float elapsed = engine::Time::realtimeSinceStartup() - curAnimBeginTime;
  float p = elapsed / m_AnimTime;
  // Keeps p + step within the curve's 0 to 1 range once the time is used up.
  if (!(p < 1.0f - step)) p = 1.0f - step;  // also catches 0 / 0
  const float slope = (curve.Evaluate(p + step) - curve.Evaluate(p)) / step;
  const float needed = distance / (m_AnimTime - elapsed);
  // With 4 units and 1 s left, a speed of 3 rises to 4. Past the end time `needed` is negative and
  // the last speed stays.
  m_AverageSpeed = std::max(m_AverageSpeed, needed);
  return engine::vec::Normalized(m_TargetPos - Position()) * slope * m_AverageSpeed * engine::Time::fixedDeltaTime();
}

void TranslateAnim::FixedUpdate() {
  Component::FixedUpdate();
  if (engine::Time::fixedDeltaTime() > kLongestStep) {
    // Restarts the clock of a running MoveTo, which then resumes from the beginning of its curve.
    curAnimBeginTime = engine::Time::realtimeSinceStartup();
    return;
  }
  if (moveToTarget && StepMoveTo()) return;
  StepVelocities();
}

bool TranslateAnim::StepMoveTo() {
  const float d = engine::vec::Distance(Position(), m_TargetPos);
  const engine::Vector3 move = MoveVector(d);
  if (d <= arrivedCheckDistance || d <= engine::vec::SqrMagnitude(move)) {
    SetPosition(m_TargetPos);
    Stop();
    // Stop leaves this flag alone, so the arrival has to clear it.
    moveToTarget = false;
    return true;
  }
  if (m_IsRigidbody && m_RigidBody) {
    m_RigidBody->SetPosition(m_RigidBody->position() + move);
  } else {
    if (m_RigidBody) {
      // The transform carries the node: the body must not fall meanwhile.
      engine::Vector3 v = m_RigidBody->velocity();
      v.y = 0.0f;
      m_RigidBody->SetVelocity(v);
    }
    transform()->SetPosition(transform()->position() + move);
  }
  return false;
}

void TranslateAnim::StepVelocities() {
  m_MomentaryMoveVec.clear();
  for (Velocity& vel : m_VelocityList) {
    // Taken before Atten, so a velocity that expires in this step still counts once at its current
    // speed.
    m_MomentaryMoveVec.push_back(vel.dir * (vel.v + vel.tempValue));
    vel.tempValue = 0.0f;
    vel.Atten();
  }
  std::erase_if(m_VelocityList, [](const Velocity& vel) { return vel.v <= 0.0f; });
  // Without this return a zero sum would still overwrite the body's sideways speed.
  if (m_MomentaryMoveVec.empty() && m_ContinuesVelocityList.empty()) return;

  engine::Vector3 sum(0.0f);
  for (const Velocity& vel : m_ContinuesVelocityList) sum += vel.dir * vel.v;
  for (const engine::Vector3& move : m_MomentaryMoveVec) sum += move;

  if (!m_IsRigidbody) {
    // The transform needs a distance, so the speed is multiplied by the step; the body below takes
    // the speed itself.
    transform()->SetPosition(transform()->position() + sum * engine::Time::fixedDeltaTime());
    return;
  }
  if (!m_RigidBody) {
    GameDebug::LogError("rigidbody null :" + node()->name());
    return;
  }
  // An upward sum replaces the fall speed outright, so a push up is not weakened by the fall so
  // far.
  if (sum.y > 0.00001f) {
    m_RigidBody->SetVelocity(sum);
  } else {
    // Sideways and downward pushes keep the fall speed.
    const engine::Vector3 current = m_RigidBody->velocity();
    m_RigidBody->SetVelocity({sum.x, current.y + sum.y, sum.z});
  }
}

#pragma once
// Force-driven movement: every physics step the node moves by the sum of its momentary velocities
// (which attenuate and expire) and its lasting ones, through its rigid body or by moving the
// transform. MoveTo drives it to a point in a given time instead.
#include "Common/Force.h"
#include "Common/Velocity.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidBody.h"

#include <vector>

class TranslateAnim : public engine::Component {
  ENGINE_COMPONENT(TranslateAnim, engine::Component)
 public:
  static constexpr float UseFixedDeltaTime = 1.0f / 60.0f;

  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float arrivedCheckDistance = 0.1f;
  float vAtten = 1.0f;
  float m = 1.0f;  // mass: a force's power is divided by it
  float step = 0.001f;

  void AddMomentaryForce(const Force& force) { m_VelocityList.push_back(Force2Velocity(force)); }
  void AddContinuesForce(const Force& force) { m_ContinuesVelocityList.push_back(Force2Velocity(force)); }
  Velocity Force2Velocity(const Force& force) const;
  // One extra speed `f` for the next step on each velocity of the list.
  static void AddVelValueForOneFrame(std::vector<Velocity>& forward, float f);
  void ClearMomentaryVelocity() { m_VelocityList.clear(); }
  void ClearContinuesVelocity() { m_ContinuesVelocityList.clear(); }
  void ClearVelocity() {
    ClearMomentaryVelocity();
    ClearContinuesVelocity();
  }
  void MoveTo(engine::Vector3 targetPos, float time);
  // Drops both velocity lists and records how long the move took; a running MoveTo goes on.
  void Stop();
  float GetDistance(engine::Vector3 targetPos) const;

  bool isRigidBody() const { return m_IsRigidbody; }
  // Turning it on looks up a rigid body on the node or its active children when none is known.
  void set_isRigidBody(bool value);
  std::vector<Velocity>& velocityList() { return m_VelocityList; }
  std::vector<Velocity>& continuesVelocityList() { return m_ContinuesVelocityList; }
  bool moveToTargetRunning() const { return moveToTarget; }
  float lastMoveRealTime() const { return curAnimRealUseTime; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& p);
  // This step's move of a MoveTo.
  engine::Vector3 MoveVector(float distance) const;
  // True when the move arrived (which ends the step).
  bool StepMoveTo();
  void StepVelocities();

  float m_AnimTime = 0.0f;
  engine::Vector3 m_TargetPos{0.0f};
  mutable float m_AverageSpeed = 0.0f;  // raised by MoveVector when behind schedule
  engine::Vector3 m_AnimDir{0.0f};
  float curAnimBeginTime = 0.0f;
  float originalFixedDeltaTime = 0.02f;
  bool moveToTarget = false;
  engine::Ref<engine::RigidBody> m_RigidBody;
  bool m_IsRigidbody = false;
  std::vector<Velocity> m_VelocityList;
  std::vector<Velocity> m_ContinuesVelocityList;
  std::vector<engine::Vector3> m_MomentaryMoveVec;  // reused every step, so a step allocates nothing
  float curAnimRealUseTime = 0.0f;
  bool m_StepChanged = false;  // Start set the engine's physics step
};

/*
 * Eases a level's camera rig towards a target and switches an animator state for shakes.
 * SetTargetPos only stores the target and raises inMoving; Update then does the moving. Shake sets
 * the animator state and leaves a timed sequence to call Reset.
 */
#include "Common/BattleCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(BattleCamera) {
  ENGINE_FIELD(m_TargetPos);
  ENGINE_FIELD(inMoving);
  ENGINE_FIELD(m_CurrentTimeDuration);
  ENGINE_FIELD(m_LerpSpeed);
}

namespace {

engine::Sequence ResetAfter(BattleCamera* camera, float time) {
  co_await engine::WaitSeconds{time};
  camera->Reset();
}

}  // namespace

engine::Animator* BattleCamera::animator() {
  if (!m_Animator) m_Animator = node()->GetComponentInChildren<engine::Animator>();
  return m_Animator.get();
}

engine::Camera* BattleCamera::Camera() const { return node()->GetComponentInChildren<engine::Camera>(); }

void BattleCamera::SetTargetPos(engine::Vector3 targetPos) {
  // Compares squared distance, so a new target within about 0.03 units (the root of 0.001) of the
  // stored one is ignored.
  if (engine::vec::SqrMagnitude(targetPos - m_TargetPos) <= 0.001f) return;
  m_TargetPos = targetPos;
  m_LerpBeginPos = transform()->position();
  inMoving = true;
}

void BattleCamera::LerpToTargetPos() {
  // Each call covers the share m_LerpSpeed of what is left: at 0.05 a gap of 10 becomes 9.5, then
  // 9.025.
  transform()->SetPosition(engine::vec::Lerp(transform()->position(), m_TargetPos, m_LerpSpeed));
}

void BattleCamera::Shake(float time) {
  if (auto* a = animator()) a->SetInteger(CameraState, State_Shake);
  // A sequence on the rig: it ends with the rig, so a late reset never reaches a destroyed one.
  StartSequence(ResetAfter(this, time));
}

void BattleCamera::Reset() {
  if (auto* a = animator()) a->SetInteger(CameraState, State_Normal);
}

void BattleCamera::Awake() {
  engine::Component::Awake();
  // Easing starts without any SetTargetPos, towards the authored m_TargetPos, or the origin when
  // none was set.
  inMoving = true;
}

void BattleCamera::Update() {
  engine::Component::Update();
  if (inMoving) LerpToTargetPos();
}

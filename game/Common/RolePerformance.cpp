/*
 * Starts the default action on Awake and whenever it is changed, then requests it again every 60
 * frames.
 */
#include "Common/RolePerformance.h"

#include "Common/RoleCtrl.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_COMPONENT(RolePerformance) {
  ENGINE_FIELD(m_DefaultState);
  ENGINE_FIELD(actionsArr);
  ENGINE_FIELD(intervalTimeMin);
  ENGINE_FIELD(intervalTimeMax);
}

void RolePerformance::Awake() {
  Component::Awake();
  curIntervalTime = engine::random::Global().Range(intervalTimeMin, intervalTimeMax);
  PlayDefault();
}

void RolePerformance::Update() {
  Component::Update();
  // The frame count is global, so all instances replay on the same frames: 60, 120 and so on.
  if (engine::Time::frameCount() % 60 == 0) PlayDefault();
}

void RolePerformance::SetDefaultState(ActionType actionType) {
  m_DefaultState = actionType;
  PlayDefault();
}

// A RoleCtrl on this node decides alone, even when its driver is null.
RoleAnim* RolePerformance::roleAnim() const {
  if (auto* rc = node()->GetComponent<RoleCtrl>()) return rc->roleAnim();
  return node()->GetComponentInChildren<RoleAnim>();
}

void RolePerformance::PlayDefault() {
  if (auto* anim = roleAnim()) anim->PlayAnim(m_DefaultState);
}

/*
 * Sets up a half-second reaction whose execute time is 0, then on entry halts the role and
 * triggers its model. A missing role or model skips just its own step.
 */
#include "SingleGame/ActionStateByHit.h"

#include "Common/RoleAnim.h"
#include "SingleGame/RoleEntity.h"

ActionStateByHit::ActionStateByHit(FSMController* controller) : ProgressAction(controller) {
  m_TotalTime = byHitTime;
  m_ExecuteTime = 0.0f;
}

void ActionStateByHit::OnEnter(FSMState* preState) {
  ProgressAction::OnEnter(preState);
  if (RoleEntity* r = role()) r->StopMove();
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorTrigger("Hurt");
}

/*
 * Sets the attack's timing once at construction, 0.2 s into a 0.4 s action, and on each entry runs
 * the timed base's entry before triggering the model.
 */
#include "SingleGame/ActionStateAttack.h"

#include "Common/RoleAnim.h"

ActionStateAttack::ActionStateAttack(FSMController* controller) : ProgressAction(controller) {
  m_TotalTime = normalActionTime;
  m_ExecuteTime = execuateTime;
}

void ActionStateAttack::OnEnter(FSMState* preState) {
  ProgressAction::OnEnter(preState);
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorTrigger("Attack");
}

/*
 * Both states do their work on entry: the win halts the role and switches its animation, while the
 * preparation switches the animation and fires a trigger without stopping the role. A role without
 * an animator still enters either state.
 */
#include "RunnerGame/ActionStateWin.h"

#include "SingleGame/RoleEntity.h"
#include "UtilityShared/GameDebug.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"

void ActionStateWin::OnEnter(FSMState* preState) {
  ActionState::OnEnter(preState);
  RoleEntity* r = role();
  if (!r) return;
  r->StopMove();
  if (engine::Animator* animator = r->Animator()) animator->SetInteger("State", MActionStateType::win);
  GameDebug::LogError("Player Win");
}

void ActionStateWinPrepare::OnEnter(FSMState* preState) {
  ActionState::OnEnter(preState);
  RoleEntity* r = role();
  if (!r) return;
  GameDebug::Log(r->node()->name() + "  winJump");
  if (engine::Animator* animator = r->Animator()) {
    animator->SetInteger("State", MActionStateType::winPrepare);
    animator->SetTrigger("Throw");
  }
}

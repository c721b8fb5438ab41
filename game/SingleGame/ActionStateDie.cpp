/*
 * On entry stamps the state's time, sets the animator's "State" integer to the die id, 5, shows
 * the role's die object and logs the engine time.
 */
#include "SingleGame/ActionStateDie.h"

#include "Common/RoleAnim.h"
#include "SingleGame/RoleEntity.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/World.h"

void ActionStateDie::OnEnter(FSMState* preState) {
  ActionState::OnEnter(preState);
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorInteger("State", ActionStateType::die);
  if (RoleEntity* r = role()) r->ShowDieGo();
  GameDebug::LogError("进入死亡状态  :" + str::Of(engine::Time::time()));
}

/*
 * Gives action states their way from the machine to the role, its model and the battle, plus a
 * clock that starts on entry. Each lookup passes a missing link on as null, so callers must test
 * the result.
 */
#include "SingleGame/ActionState.h"

#include "Common/RoleAnim.h"
#include "Common/RoleCtrl.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/PlayerActionFSM.h"
#include "SingleGame/RoleEntity.h"

ActionState::ActionState(FSMController* controller)
    : FSMState(controller), m_ActionFSM(dynamic_cast<PlayerActionFSM*>(controller)) {}

PlayerActionFSM* ActionState::actionFSM() const { return m_ActionFSM; }

RoleEntity* ActionState::role() const {
  PlayerActionFSM* fsm = actionFSM();
  return fsm ? fsm->role() : nullptr;
}

BattleController* ActionState::battleContoller() const {
  PlayerActionFSM* fsm = actionFSM();
  return fsm ? fsm->battleContoller() : nullptr;
}

float ActionState::BattleTime() const {
  BattleController* bc = battleContoller();
  return bc ? bc->time() : 0.0f;
}

RoleAnim* ActionState::roleAnim() const {
  RoleEntity* r = role();
  RoleCtrl* rc = r ? r->rc() : nullptr;
  return rc ? rc->roleAnim() : nullptr;
}

float ActionState::curTime() const { return BattleTime() - m_BeginTime; }

// Dividing by 30.0 keeps the fraction that integer division would drop: 5 frames at 45 a second
// give 7.5, cut to 7.
int ActionState::GetRealFrameCount(int frameCount, int dataCoreFPS) {
  return static_cast<int>(frameCount * (dataCoreFPS / 30.0));
}

void ActionState::OnEnter(FSMState* preState) {
  FSMState::OnEnter(preState);
  // An override that skips this base call leaves curTime() measuring from the previous entry.
  m_BeginTime = BattleTime();
}

void ActionState::LateUpdate(float deltaTime) { (void)deltaTime; }

#include "SingleGame/PlayerActionFSM.h"

#include "SingleGame/AnyState.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/ProgressAction.h"
#include "SingleGame/RoleEntity.h"

PlayerActionFSM::PlayerActionFSM(BattleController* battleController, RoleEntity* role)
    : m_Role(role), m_BattleController(battleController) {
  new AnyState(this);
  m_AnyState = std::static_pointer_cast<AnyState>(allStates().front());
}

RoleEntity* PlayerActionFSM::role() const { return m_Role.get(); }

BattleController* PlayerActionFSM::battleContoller() const { return m_BattleController.get(); }

void PlayerActionFSM::_Update(float deltaTime) {
  FSMController::_Update(deltaTime);
  // Also on the tick that entered the first state. A sign fired here stays pending: it keeps
  // matching the same wildcard transition, which is ignored while its target is current.
  std::shared_ptr<AnyState> any = m_AnyState.lock();
  if (!any) return;
  FSMTransition* t = any->CheckSign(sign());
  if (!t) t = any->CheckTransition();
  if (t && t->toState() != curState()) SetCurState(t->toState());
}

void PlayerActionFSM::_LateUpdate(float deltaTime) {
  // Only a change sets the current state; a cleared machine has none.
  if (curState() && m_CurAction) m_CurAction->LateUpdate(deltaTime);
  m_PreAction = nullptr;
}

void PlayerActionFSM::OnStateChange(FSMState* preState, FSMState* curAction) {
  m_PreAction = dynamic_cast<ActionState*>(preState);
  m_CurAction = dynamic_cast<ActionState*>(curAction);
  // Entering a timed state discards whatever sign is pending.
  if (dynamic_cast<ProgressAction*>(curAction)) ResetSign();
}

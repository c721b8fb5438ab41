#pragma once
// The role stands: its model plays idle.
#include "SingleGame/ActionState.h"
#include "SingleGame/ActionStateType.h"

class ActionStateIdle : public ActionState {
 public:
  using ActionState::ActionState;
  int stateId() const override { return ActionStateType::idle; }
  void OnEnter(FSMState* preState) override;
  void OnExit(FSMState* nextState) override;
};

#pragma once
// The role is dead: its model goes to the die state and the ragdoll shows.
#include "SingleGame/ActionState.h"
#include "SingleGame/ActionStateType.h"

class ActionStateDie : public ActionState {
 public:
  using ActionState::ActionState;
  int stateId() const override { return ActionStateType::die; }
  void OnEnter(FSMState* preState) override;
};

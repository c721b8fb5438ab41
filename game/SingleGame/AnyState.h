#pragma once
// The wildcard state of a PlayerActionFSM: its transitions apply from every state.
#include "SingleGame/ActionState.h"

class AnyState : public ActionState {
 public:
  using ActionState::ActionState;
  int stateId() const override { return -1; }
  void OnExit(FSMState* nextState) override;
};

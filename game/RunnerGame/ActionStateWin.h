#pragma once
// The final states of a won level: the win itself, and the preparation jump before it.
#include "RunnerGame/MActionStateType.h"
#include "SingleGame/ActionState.h"

class ActionStateWin : public ActionState {
 public:
  using ActionState::ActionState;
  int stateId() const override { return MActionStateType::win; }
  void OnEnter(FSMState* preState) override;
};

class ActionStateWinPrepare : public ActionState {
 public:
  using ActionState::ActionState;
  int stateId() const override { return MActionStateType::winPrepare; }
  void OnEnter(FSMState* preState) override;
};

#pragma once
// The pet runs along its commanded direction at its current speed.
#include "RunnerGame/MActionStateType.h"
#include "SingleGame/ActionState.h"

class ActionStateRun : public ActionState {
 public:
  using ActionState::ActionState;
  int stateId() const override { return MActionStateType::run; }
  void OnEnter(FSMState* preState) override;
  void Update(float deltaTime) override;

  float moveAnimSpeedFactor = 15.0f;
};

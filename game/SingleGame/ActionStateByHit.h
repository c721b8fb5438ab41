#pragma once
// A timed hit reaction: the role stops and its model plays "Hurt".
#include "SingleGame/ActionStateType.h"
#include "SingleGame/ProgressAction.h"

class ActionStateByHit : public ProgressAction {
 public:
  static constexpr float byHitTime = 0.5f;

  explicit ActionStateByHit(FSMController* controller);
  int stateId() const override { return ActionStateType::byHit; }
  void OnEnter(FSMState* preState) override;
};

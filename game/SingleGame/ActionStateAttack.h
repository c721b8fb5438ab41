#pragma once
// A timed attack: the model's "Attack" trigger fires on entry, the blow lands at the execute time.
#include "SingleGame/ActionStateType.h"
#include "SingleGame/ProgressAction.h"

class ActionStateAttack : public ProgressAction {
 public:
  static constexpr float normalActionTime = 0.4f;
  static constexpr float execuateTime = 0.2f;

  explicit ActionStateAttack(FSMController* controller);
  int stateId() const override { return ActionStateType::attack; }
  void OnEnter(FSMState* preState) override;
};

#pragma once
// An enemy's blow: it lands at 0.3 s on a pet still in front of it. The boss deals its attackForce;
// an ordinary enemy kills a lighter pet that is not in fever.
#include "SingleGame/ActionStateType.h"
#include "SingleGame/ProgressAction.h"

class ActionStateEnemyAttack : public ProgressAction {
 public:
  explicit ActionStateEnemyAttack(FSMController* controller);
  int stateId() const override { return ActionStateType::attack; }
  void OnEnter(FSMState* preState) override;
  void OnExecute() override;
};

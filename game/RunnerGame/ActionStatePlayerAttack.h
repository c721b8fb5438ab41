#pragma once
// The pet's attack, where its fights are decided: on entry it loses a share of its fat, and at the
// execute time its weight against the enemy's or block's decides who falls; the boss takes a
// quarter of the pet's weight as damage.
#include "SingleGame/ActionStateAttack.h"

class ActionStatePlayerAttack : public ActionStateAttack {
 public:
  static constexpr float playerActionTime = 0.5f;
  static constexpr float playerExecuteTime = 0.28f;

  explicit ActionStatePlayerAttack(FSMController* controller);
  void OnEnter(FSMState* preState) override;
  void OnExecute() override;
  void OnExit(FSMState* nextState) override;
};

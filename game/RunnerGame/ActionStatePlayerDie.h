#pragma once
// The pet is dead: its label goes, its body falls free and it shrinks back towards no fat.
#include "SingleGame/ActionStateDie.h"

class ActionStatePlayerDie : public ActionStateDie {
 public:
  using ActionStateDie::ActionStateDie;
  void OnEnter(FSMState* preState) override;
  void Update(float deltaTime) override;
};

#pragma once
// A defeated enemy falls out of play: it stops being a trigger, an ordinary enemy is knocked
// forward (the lighter, the further), and its node goes away 3 s later.
#include "SingleGame/ActionStateDie.h"
#include "engine/core/Object.h"

class TranslateAnim;

class ActionStateEnemyDie : public ActionStateDie {
 public:
  using ActionStateDie::ActionStateDie;
  // Added to the enemy's node on first use.
  TranslateAnim* translateAnim();
  void OnEnter(FSMState* preState) override;

 private:
  engine::Ref<TranslateAnim> m_TranslateAnim;
};

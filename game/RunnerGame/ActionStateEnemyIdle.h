#pragma once
// An enemy stands, or patrols between the level's sideways bounds when it is set to.
#include "SingleGame/ActionStateIdle.h"

class ActionStateEnemyIdle : public ActionStateIdle {
 public:
  static constexpr int MoveLeft = 1;
  static constexpr int MoveRight = 2;
  // How far inside the level's bounds a patrol turns.
  static constexpr float margin = 0.5f;

  using ActionStateIdle::ActionStateIdle;
  void OnEnter(FSMState* preState) override;
  void Update(float deltaTime) override;
  void OnExit(FSMState* nextState) override;

 private:
  void Turn(int moveDir, int walkState);

  int m_MoveDir = 0;
};

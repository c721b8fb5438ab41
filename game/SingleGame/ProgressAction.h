#pragma once
// A timed action state: its effect happens once at the execute time, and it is finished when its
// time reaches its total time (a ProgressActionTransition then leaves it).
#include "SingleGame/ActionState.h"

class ProgressAction : public ActionState {
 public:
  using ActionState::ActionState;

  float totalTime() const { return m_TotalTime; }
  // 1 without a length; not clamped below 0.
  float progress() const;
  bool finished() const { return m_TotalTime <= 0 || progress() >= 1; }

  void OnEnter(FSMState* preState) override;
  void Update(float deltaTime) override;
  virtual void OnExecute();
  // The state's own per-tick work.
  virtual void _Update(float deltaTime);

 protected:
  float m_TotalTime = 0.0f;
  float m_ExecuteTime = 0.0f;
  bool m_HasExecuted = false;
};

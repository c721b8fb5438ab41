/*
 * Fires OnExecute on the first tick that reaches m_ExecuteTime, then runs _Update on every tick;
 * OnEnter arms the effect again.
 */
#include "SingleGame/ProgressAction.h"

#include <algorithm>

float ProgressAction::progress() const {
  if (m_TotalTime <= 0) return 1.0f;
  return std::min(curTime() / m_TotalTime, 1.0f);
}

void ProgressAction::OnEnter(FSMState* preState) {
  ActionState::OnEnter(preState);
  m_HasExecuted = false;
}

void ProgressAction::Update(float deltaTime) {
  ActionState::Update(deltaTime);
  // With m_ExecuteTime 0.5 and ticks at 0.48 and 0.52, the effect runs at 0.52.
  if (!m_HasExecuted && curTime() >= m_ExecuteTime) {
    m_HasExecuted = true;
    OnExecute();
  }
  _Update(deltaTime);
}

void ProgressAction::OnExecute() {}

void ProgressAction::_Update(float deltaTime) { (void)deltaTime; }

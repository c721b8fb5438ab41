#include "Common/FSMController.h"

#include "Common/FSMState.h"
#include "UtilityShared/GameDebug.h"

#include <algorithm>

void FSMController::AddState(std::shared_ptr<FSMState> fSMState) {
  if (!fSMState) return;
  m_AllStates.push_back(std::move(fSMState));
}

void FSMController::InputSign(int sign, std::string_view logName) {
  (void)logName;
  m_Sign = sign;
}

void FSMController::Update(float deltaTime) {
  _Update(deltaTime);
  _LateUpdate(deltaTime);
}

void FSMController::_Update(float deltaTime) {
  if (m_CurState) {
    m_CurState->Update(deltaTime);
    // The state may have changed (or cleared) the machine inside its update: check the one current now.
    if (!m_CurState) return;
    if (FSMTransition* t = m_CurState->CheckSign(m_Sign)) {
      if (t->toState() != m_CurState) SetCurState(t->toState());
      m_Sign = SignNone;
      return;
    }
    if (FSMTransition* t = m_CurState->CheckTransition(); t && t->toState() != m_CurState) SetCurState(t->toState());
  } else if (!m_AllStates.empty()) {
    SetCurState(defaultState ? defaultState : m_AllStates.front().get());
  }
}

void FSMController::_LateUpdate(float deltaTime) { (void)deltaTime; }

void FSMController::OnStateChange(FSMState* preState, FSMState* curAction) {
  (void)preState;
  (void)curAction;
}

void FSMController::SetCurState(FSMState* targetState) {
  if (!targetState) {
    GameDebug::LogError("DoTransition targetState == null ");
    return;
  }
  const bool known = std::any_of(m_AllStates.begin(), m_AllStates.end(),
                                 [&](const std::shared_ptr<FSMState>& s) { return s.get() == targetState; });
  if (!known) {
    GameDebug::LogError("cannot find state:" + str::Of(targetState->stateId()));
    return;
  }
  FSMState* pre = m_CurState;
  if (pre) pre->OnExit(targetState);
  m_CurState = targetState;
  targetState->OnEnter(pre);
  OnStateChange(pre, targetState);
}

void FSMController::Delete() {
  m_CurState = nullptr;
  defaultState = nullptr;
  m_AllStates.clear();
}

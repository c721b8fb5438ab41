/*
 * Runs the machine tick by tick: it updates the current state and then looks for a transition, or
 * enters a starting state when there is none. Every change made here goes through SetCurState,
 * which fixes the order of exit, swap, enter and notification. A pending sign is tried before the
 * conditions.
 */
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
    // Held for the whole step: a state may clear the machine inside its own update.
    const std::shared_ptr<FSMState> running = m_CurState;
    running->Update(deltaTime);
    // The state may have changed (or cleared) the machine inside its update: check the one current now.
    FSMState* cur = m_CurState.get();
    if (!cur) return;
    if (FSMTransition* t = cur->CheckSign(m_Sign)) {
      // A transition back to the current state does not re-enter it, yet it still uses up the
      // sign, and the tick ends without testing conditions.
      if (t->toState() != cur) SetCurState(t->toState());
      m_Sign = SignNone;
      return;
    }
    if (FSMTransition* t = cur->CheckTransition(); t && t->toState() != cur) SetCurState(t->toState());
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
  auto target = std::find_if(m_AllStates.begin(), m_AllStates.end(),
                             [&](const std::shared_ptr<FSMState>& s) { return s.get() == targetState; });
  if (target == m_AllStates.end()) {
    GameDebug::LogError("cannot find state:" + str::Of(targetState->stateId()));
    return;
  }
  // Holding the old state keeps it alive through the calls below. It is still current during
  // OnExit, while OnEnter already finds the new one current.
  const std::shared_ptr<FSMState> pre = m_CurState;
  if (pre) pre->OnExit(targetState);
  m_CurState = *target;
  targetState->OnEnter(pre.get());
  OnStateChange(pre.get(), targetState);
}

// No OnExit runs here, and the pending sign is left as it was.
void FSMController::Delete() {
  m_CurState = nullptr;
  defaultState = nullptr;
  m_AllStates.clear();
}

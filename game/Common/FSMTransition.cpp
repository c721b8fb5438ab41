/*
 * Sets up a transition's two ends and derives its controller from them. A transition made with
 * only a target gets its from-state later, when FSMState::AddTransition takes it.
 */
#include "Common/FSMTransition.h"

#include "Common/FSMState.h"
#include "UtilityShared/GameDebug.h"

FSMTransition::FSMTransition(FSMState* toState) { Init(nullptr, toState); }

FSMTransition::FSMTransition(FSMState* fromState, FSMState* toState) { Init(fromState, toState); }

void FSMTransition::Init(FSMState* fromState, FSMState* toState) {
  m_FromState = fromState;
  m_ToState = toState;
  if (fromState)
    m_Controller = fromState->controller();
  else if (toState)
    m_Controller = toState->controller();
  else
    GameDebug::LogError("fromState == null && toState == null");
}

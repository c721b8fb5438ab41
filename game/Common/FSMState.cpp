/*
 * Gives states empty default hooks, hands a new state to its controller and searches the
 * transitions in the order they were added.
 */
#include "Common/FSMState.h"

#include "Common/FSMController.h"
#include "UtilityShared/GameDebug.h"

FSMState::FSMState(FSMController* controller) : m_Controller(controller) {
  // This starts the object's reference count. A second shared_ptr made from the raw pointer would
  // delete the state twice.
  if (controller) controller->AddState(std::shared_ptr<FSMState>(this));
}

void FSMState::OnEnter(FSMState* preState) { (void)preState; }

void FSMState::Update(float deltaTime) { (void)deltaTime; }

void FSMState::OnExit(FSMState* nextState) { (void)nextState; }

void FSMState::AddTransition(std::shared_ptr<FSMTransition> transition) {
  if (!transition || !transition->toState()) {
    GameDebug::LogError("toState == null");
    return;
  }
  // Only the from-state changes; the transition keeps the controller that Init recorded.
  transition->set_fromState(this);
  m_Transitions.push_back(std::move(transition));
}

FSMTransition* FSMState::CheckSign(int sign) const {
  for (const auto& t : m_Transitions)
    if (t->MeetSign(sign)) return t.get();
  return nullptr;
}

FSMTransition* FSMState::CheckTransition() const {
  for (const auto& t : m_Transitions)
    if (t->Meet()) return t.get();
  return nullptr;
}

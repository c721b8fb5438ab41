#pragma once
// A state of an FSMController. A state made with a controller belongs to it from then on: make it
// with `new` and keep the pointer as a plain reference (the controller deletes it). Transitions are
// shared: one transition object may leave from several states (it records the last it was added to).
#include "Common/FSMTransition.h"

#include <memory>
#include <vector>

class FSMController;

class FSMState {
 public:
  FSMState() = default;
  explicit FSMState(FSMController* controller);
  FSMState(const FSMState&) = delete;
  FSMState& operator=(const FSMState&) = delete;
  virtual ~FSMState() = default;

  FSMController* controller() const { return m_Controller; }
  const std::vector<std::shared_ptr<FSMTransition>>& transitions() const { return m_Transitions; }

  virtual int stateId() const = 0;
  virtual void OnEnter(FSMState* preState);
  virtual void Update(float deltaTime);
  virtual void OnExit(FSMState* nextState);

  // Appends the transition, leaving from this state; one without a target is refused.
  void AddTransition(std::shared_ptr<FSMTransition> transition);
  // The first transition, in the order they were added, that accepts the sign / whose condition holds.
  FSMTransition* CheckSign(int sign) const;
  FSMTransition* CheckTransition() const;

 private:
  FSMController* m_Controller = nullptr;
  std::vector<std::shared_ptr<FSMTransition>> m_Transitions;
};

#pragma once
// An edge between two states of one machine, fired by a condition (Meet) or by a sign (MeetSign).
class FSMState;
class FSMController;

class FSMTransition {
 public:
  FSMTransition() = default;
  explicit FSMTransition(FSMState* toState);
  FSMTransition(FSMState* fromState, FSMState* toState);
  FSMTransition(const FSMTransition&) = delete;
  FSMTransition& operator=(const FSMTransition&) = delete;
  virtual ~FSMTransition() = default;

  FSMState* fromState() const { return m_FromState; }
  void set_fromState(FSMState* state) { m_FromState = state; }
  FSMController* controller() const { return m_Controller; }

  virtual FSMState* toState() const { return m_ToState; }
  virtual bool Meet() { return false; }
  virtual bool MeetSign(int sign) {
    (void)sign;
    return false;
  }

  // The controller is the from-state's, or the to-state's when there is no from-state.
  void Init(FSMState* fromState, FSMState* toState);

 private:
  FSMState* m_FromState = nullptr;
  FSMState* m_ToState = nullptr;
  FSMController* m_Controller = nullptr;
};

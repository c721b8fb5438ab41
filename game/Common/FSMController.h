#pragma once
// A finite state machine. The controller owns its states; each state owns its outgoing
// transitions. One tick runs the current state, then fires at most one of its transitions: the
// first that accepts the pending sign, else the first whose condition holds. A sign stays pending
// until a transition consumes it, it is overwritten or reset.
#include <memory>
#include <string_view>
#include <vector>

class FSMState;

class FSMController {
 public:
  static constexpr int SignNone = -1;

  FSMController() = default;
  FSMController(const FSMController&) = delete;
  FSMController& operator=(const FSMController&) = delete;
  virtual ~FSMController() = default;

  const std::vector<std::shared_ptr<FSMState>>& allStates() const { return m_AllStates; }
  FSMState* curState() const { return m_CurState.get(); }
  int sign() const { return m_Sign; }

  void SetDefaultState(FSMState* state) { defaultState = state; }
  // Takes the state into the machine (a state made with this controller has already added itself).
  void AddState(std::shared_ptr<FSMState> fSMState);
  // Overwrites any pending sign; the name only tells callers apart when reading the code.
  void InputSign(int sign, std::string_view logName = {});
  void ResetSign() { m_Sign = SignNone; }
  // One tick.
  void Update(float deltaTime);
  // Leaves the current state for `targetState`, which must belong to this machine.
  void SetCurState(FSMState* targetState);
  // Drops every state (and so every transition); the machine starts empty again.
  void Delete();

 protected:
  virtual void _Update(float deltaTime);
  virtual void _LateUpdate(float deltaTime);
  virtual void OnStateChange(FSMState* preState, FSMState* curAction);

 private:
  std::vector<std::shared_ptr<FSMState>> m_AllStates;
  std::shared_ptr<FSMState> m_CurState;

 public:
  // Entered on the first tick; the first state added when unset.
  FSMState* defaultState = nullptr;

 private:
  int m_Sign = 0;
};

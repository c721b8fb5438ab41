#pragma once
// A callback that fires once when an action's time reaches its trigger point, and can be re-armed.
// The caller picks the unit of time (seconds in a state, or the state's progress).
#include <functional>

class ActionEvent {
 public:
  ActionEvent(float triggerTime, std::function<void()> action)
      : m_Action(std::move(action)), m_TriggerTime(triggerTime) {}
  virtual ~ActionEvent() = default;

  void Update(float curTime);
  void Reset() { m_Flag = false; }

  bool fired() const { return m_Flag; }
  float triggerTime() const { return m_TriggerTime; }

 protected:
  bool m_Flag = false;
  std::function<void()> m_Action;
  float m_TriggerTime;
};

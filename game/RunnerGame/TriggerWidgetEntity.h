#pragma once
// Something a judging zone declares won or lost. A concrete kind says what a result shows and
// brings itself into play (State_Disactive -> State_Normal).
#include "SingleGame/ColliderEntity.h"

#include <functional>
#include <string>

class TriggerWidgetEntity : public ColliderEntity {
  ENGINE_COMPONENT(TriggerWidgetEntity, ColliderEntity)
 public:
  static constexpr int State_Disactive = -1;
  static constexpr int State_Normal = 0;
  static constexpr int State_Win = 1;
  static constexpr int State_Lose = 2;

  int state() const { return m_State; }
  void set_state(int value) { m_State = value; }
  bool active() const { return m_State != State_Disactive; }
  bool dead() const { return m_State == State_Lose; }

  virtual bool inPlaying() const { return m_State != State_Win && m_State != State_Lose; }
  virtual std::string GetStateName() const;
  void OnWin();
  void OnLose();
  // A widget that won leaves its zone back in play.
  virtual void OnExitResultCol();

 protected:
  virtual void _OnLose() = 0;
  virtual void _OnWin() = 0;

  int m_State = State_Disactive;
  bool m_Dead = false;

 public:
  // After every change of result.
  std::function<void(TriggerWidgetEntity*)> onWidgetResult;
};

/*
 * Holds a widget's result and announces its changes. The state is set first, then the concrete
 * kind's hook runs, and the listener is called last, so both can read the new state.
 */
#include "RunnerGame/TriggerWidgetEntity.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(TriggerWidgetEntity) {}

std::string TriggerWidgetEntity::GetStateName() const {
  switch (m_State) {
    case State_Disactive: return "Disactive";
    case State_Normal: return "Normal";
    case State_Win: return "Win";
    case State_Lose: return "Lose";
    default: return {};
  }
}

void TriggerWidgetEntity::OnWin() {
  GameDebug::Log(node()->name() + "  OnWin");
  m_State = State_Win;
  _OnWin();
  if (onWidgetResult) onWidgetResult(this);
}

void TriggerWidgetEntity::OnLose() {
  GameDebug::Log(node()->name() + "  OnLose");
  m_State = State_Lose;
  _OnLose();
  if (onWidgetResult) onWidgetResult(this);
}

void TriggerWidgetEntity::OnExitResultCol() {
  // Leaving undoes only a win: a lost widget stays lost, and the listener hears nothing.
  if (m_State != State_Win) return;
  GameDebug::Log(node()->name() + "  OnNormal");
  m_State = State_Normal;
  if (onWidgetResult) onWidgetResult(this);
}

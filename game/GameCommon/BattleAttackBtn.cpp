#include "GameCommon/BattleAttackBtn.h"

#include "EngineUtilities/DoActionDelay.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(BattleAttackBtn) {
  f("stayJudgeTime", &BattleAttackBtn::stayJudgeTime)("m_ButtonDownTime", &BattleAttackBtn::m_ButtonDownTime);
}

void BattleAttackBtn::OnPointerDown(engine::PointerEventData&) {
  m_ButtonDownTime = engine::Time::realtimeSinceStartup();
}

void BattleAttackBtn::OnPointerUp(engine::PointerEventData&) {
  // A hold of exactly stayJudgeTime already counts as long: with 0.15, a release after 0.10 s
  // attacks and one after 0.15 s does not.
  if (engine::Time::realtimeSinceStartup() - m_ButtonDownTime >= stayJudgeTime) return;
  if (!onClick) {
    GameDebug::LogError("onClick == null");
    return;
  }
  DoActionDelay::DelayAction(0.016f, onClick);
  GameDebug::LogShowy("On Pointer up  attack launch");
}

/*
 * Measures a buff's age on the battle clock from the moment of construction. The start time can be
 * read in the initialiser list because the base has already stored the controller.
 */
#include "SingleGame/BattleBuffLifeTime.h"

#include "SingleGame/BattleController.h"

#include <algorithm>

BattleBuffLifeTime::BattleBuffLifeTime(BattleController* controller, RoleEntity* role, float lifeTime)
    : BattleBuff(role, controller), m_StartTime(BattleTime()), m_TotalTime(lifeTime) {}

float BattleBuffLifeTime::BattleTime() const {
  BattleController* bc = battleController();
  return bc ? bc->time() : 0.0f;
}

float BattleBuffLifeTime::curTime() const { return BattleTime() - m_StartTime; }

float BattleBuffLifeTime::progress() const {
  // Avoids dividing by zero, also after SetExpired; otherwise 0.5 s of a 2 s lifetime gives 0.25.
  if (m_TotalTime <= 0) return 1.0f;
  return std::clamp(curTime() / m_TotalTime, 0.0f, 1.0f);
}

/*
 * Binds the tuning fields to their serialized names and finds a level's entry.
 */
#include "RunnerGame/MBattleDataConfig.h"

#include "engine/core/ReflectionJson.h"

void LevelArche::Reflect(engine::Fields<LevelArche>& f) {
  ENGINE_FIELD(level);
  ENGINE_FIELD(limitTime);
}

ENGINE_REGISTER_COMPONENT(MBattleDataConfig) {
  ENGINE_FIELD(killEnemyAddFeverBase);
  ENGINE_FIELD(hitBlockAddFeverBase);
  ENGINE_FIELD(getItemAddFeverBase);
  ENGINE_FIELD(attackCutFatBase);
  ENGINE_FIELD(levels);
  ENGINE_FIELD(feverTime);
}

const LevelArche* MBattleDataConfig::GetLevel(int level) const {
  if (levels.empty()) return nullptr;
  // The entry's own level field is not compared: level 3 of five gives levels[2].
  return FindWithID(levels, level);
}

/*
 * Binds the tuning values to their data keys, which must match the authored data, and finds a
 * level's entry by its position.
 */
#include "RunnerGame/MBattleDataConfig.h"

#include "engine/core/ReflectionJson.h"

void LevelArche::Reflect(engine::Fields<LevelArche>& f) {
  f("level", &LevelArche::level)("limitTime", &LevelArche::limitTime);
}

ENGINE_REGISTER_COMPONENT(MBattleDataConfig) {
  f("killEnemyAddFeverBase", &MBattleDataConfig::killEnemyAddFeverBase)(
      "hitBlockAddFeverBase", &MBattleDataConfig::hitBlockAddFeverBase)("getItemAddFeverBase",
                                                                        &MBattleDataConfig::getItemAddFeverBase)(
      "attackCutFatBase", &MBattleDataConfig::attackCutFatBase)("levels", &MBattleDataConfig::levels)(
      "feverTime", &MBattleDataConfig::feverTime);
}

const LevelArche* MBattleDataConfig::GetLevel(int level) const {
  // Tested first so that an unset list logs no error. With three entries, level 3 reads index 2,
  // while levels 0 and 4 log an error and give null.
  if (levels.empty()) return nullptr;
  return FindWithID(levels, level);
}

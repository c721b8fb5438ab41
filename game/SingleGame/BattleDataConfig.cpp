/*
 * Binds the two level settings to their serialized key names.
 */
#include "SingleGame/BattleDataConfig.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleDataConfig) {
  f("maxLevel", &BattleDataConfig::maxLevel)("loopMaxLevel", &BattleDataConfig::loopMaxLevel);
}

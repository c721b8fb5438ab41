/*
 * Registers the two level-count settings as fields of the component.
 */
#include "SingleGame/BattleDataConfig.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleDataConfig) {
  ENGINE_FIELD(maxLevel);
  ENGINE_FIELD(loopMaxLevel);
}

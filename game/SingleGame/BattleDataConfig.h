#pragma once
// Level-count settings of the game: how many levels cycle and how many maps loop.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class BattleDataConfig : public engine::Component {
  ENGINE_COMPONENT(BattleDataConfig, engine::Component)
 public:
  int maxLevel = 4;
  int loopMaxLevel = 10;
};

#pragma once
// The level record with the game's own flag.
#include "SingleGame/BattleData.h"

struct GameBattleData : BattleData {
  // The level is being played for the first time.
  bool firstTimeLevelGame = true;
};

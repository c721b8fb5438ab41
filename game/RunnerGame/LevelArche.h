#pragma once
// One level's tuning: its number and its time limit in seconds (0 or less shows none).
#include "engine/core/Reflection.h"

struct LevelArche {
  // Informational: a level's entry is found by its position.
  int level = 0;
  int limitTime = 0;

  static void Reflect(engine::Fields<LevelArche>& f);
};

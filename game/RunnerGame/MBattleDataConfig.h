#pragma once
// Every tuning value of the level play, on the start-up scene's config node.
#include "RunnerGame/LevelArche.h"
#include "SingleGame/BattleDataConfig.h"
#include "UtilityShared/GameDebug.h"

#include <fmt/format.h>

#include <vector>

class MBattleDataConfig : public BattleDataConfig {
  ENGINE_COMPONENT(MBattleDataConfig, BattleDataConfig)
 public:
  float killEnemyAddFeverBase = 0.1f;
  float hitBlockAddFeverBase = 0.1f;
  float getItemAddFeverBase = 0.25f;
  float attackCutFatBase = 0.1f;
  // The entry for level N is the N-th element; empty when unset.
  std::vector<LevelArche> levels;
  float feverTime = 10.0f;

  // None when `levels` is unset (silently) or has no entry for the level (after an error line).
  const LevelArche* GetLevel(int level) const;

  // Ids are 1-based positions; an id past the end logs an error and gives none.
  template <class T>
  static const T* FindWithID(const std::vector<T>& arr, int id) {
    if (id >= 1 && static_cast<std::size_t>(id - 1) < arr.size()) return &arr[static_cast<std::size_t>(id - 1)];
    GameDebug::LogError(fmt::format("id:{0}   arr length:{1}", id, arr.size()));
    return nullptr;
  }
};

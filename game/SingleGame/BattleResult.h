#pragma once
// How a battle ended, and what the local player got out of it.
#include <cstdint>
#include <memory>
#include <string>

struct BattleResultUser {
  std::int64_t userId = 0;
  std::string name;
  int roleId = 0;
  int skinIndex = 0;
  int lv = 0;
  int getCoin = 0;
  int getDiamond = 0;
};

struct BattleResult {
  virtual ~BattleResult() = default;

  int level = 0;
  float score = 0.0f;
  bool win = false;
  int star = 0;
  std::shared_ptr<BattleResultUser> me;
};

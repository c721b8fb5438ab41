#pragma once
// What a battle plays: the level, its map and the players taking part.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct BattlePlayerData {
  std::int64_t playerId = 0;
  std::string name;
  int roleId = 0;

  std::string ToString() const;
};

struct BattleData {
  virtual ~BattleData() = default;

  int level = 0;
  int mapId = 0;
  // Absent players format as an empty list.
  std::shared_ptr<std::vector<BattlePlayerData>> players;

  std::string ToString() const;
};

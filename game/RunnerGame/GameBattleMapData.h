#pragma once
// The map record with the game's extra key "bugsColonyPosArr" (carried, not used in play).
#include "SingleGame/BattleMapData.h"
#include "SingleGame/Vector3Data.h"

#include <memory>
#include <vector>

class GameBattleMapData : public BattleMapData {
 public:
  // Absent reads and writes as null.
  std::shared_ptr<std::vector<Vector3Data>> bugsColonyPosArr;

  bool ReadJson(const nlohmann::json& j) override;
  nlohmann::ordered_json WriteJson() const override;
};

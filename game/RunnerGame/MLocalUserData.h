#pragma once
// This game's saved record: the base record plus the pet the player uses.
#include "SingleGame/LocalUserData.h"

class MGameUser;

class MLocalUserData : public LocalUserData {
 public:
  int curRoleId = 0;

  void InitTestData(int maxLevel) override;
  static std::shared_ptr<MLocalUserData> User2Data(const MGameUser& user);

  bool ReadJson(const nlohmann::json& j, std::string& error) override;
  nlohmann::ordered_json WriteJson() const override;
};

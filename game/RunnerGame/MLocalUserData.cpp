/*
 * Adds the role id to the saved record, in its JSON form and when copying from a live user.
 */
#include "RunnerGame/MLocalUserData.h"

#include "RunnerGame/MGameUser.h"

#include "engine/core/JsonText.h"

void MLocalUserData::InitTestData(int maxLevel) {
  LocalUserData::InitTestData(maxLevel);
  curRoleId = 1;
}

std::shared_ptr<MLocalUserData> MLocalUserData::User2Data(const MGameUser& user) {
  auto data = std::make_shared<MLocalUserData>();
  data->CopyFrom(user);
  data->curRoleId = user.curRoleId();
  return data;
}

bool MLocalUserData::ReadJson(const nlohmann::json& j, std::string& error) {
  if (!LocalUserData::ReadJson(j, error)) return false;
  auto it = j.find("curRoleId");
  // A record without the key still loads and keeps the current role id.
  if (it == j.end()) return true;
  auto n = engine::JsonNumber<int>(*it);
  // The type test also rejects whole numbers written as floats: 2 is accepted, 2.0 fails the read.
  if (!n || !(it->is_number_integer() || it->is_number_unsigned())) {
    error = "\"curRoleId\" is not an integer";
    return false;
  }
  curRoleId = *n;
  return true;
}

nlohmann::ordered_json MLocalUserData::WriteJson() const {
  auto j = LocalUserData::WriteJson();
  j["curRoleId"] = curRoleId;
  return j;
}

/*
 * Adds an optional list of positions to the map record's JSON and leaves the shared keys to the
 * base class in both directions. A null list and an empty one stay distinct: the first is written
 * as null, the second as [].
 */
#include "RunnerGame/GameBattleMapData.h"

#include "UtilityShared/GameDebug.h"

#include <nlohmann/json.hpp>

bool GameBattleMapData::ReadJson(const nlohmann::json& j) {
  if (!BattleMapData::ReadJson(j)) return false;
  // Cleared up front so that a reused record cannot keep its old list when the key is absent or an
  // entry fails.
  bugsColonyPosArr = nullptr;
  auto it = j.find("bugsColonyPosArr");
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_array()) {
    GameDebug::LogError("map data: \"bugsColonyPosArr\" is not an array");
    return false;
  }
  auto positions = std::make_shared<std::vector<Vector3Data>>();
  positions->reserve(it->size());
  for (const auto& item : *it) {
    Vector3Data v;
    if (!v.FromJson(item, "bugsColonyPosArr")) return false;
    positions->push_back(v);
  }
  bugsColonyPosArr = std::move(positions);
  return true;
}

nlohmann::ordered_json GameBattleMapData::WriteJson() const {
  nlohmann::ordered_json j = BattleMapData::WriteJson();
  if (!bugsColonyPosArr) {
    j["bugsColonyPosArr"] = nullptr;
    return j;
  }
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (const Vector3Data& v : *bugsColonyPosArr) arr.push_back({{"x", v.x}, {"y", v.y}, {"z", v.z}});
  j["bugsColonyPosArr"] = std::move(arr);
  return j;
}

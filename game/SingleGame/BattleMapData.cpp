/*
 * Converts a map record between JSON bytes and typed fields. Reading runs from Parse through
 * ReadJson to one shared number reader, which logs a bad key where it finds it; its callers only
 * pass the false result on. Writing runs the other way, from WriteJson to bytes. Both JSON steps
 * are virtual, so a derived record goes through the same entry points.
 */
#include "SingleGame/BattleMapData.h"

#include "UtilityShared/GameDebug.h"

#include "engine/core/JsonText.h"

#include <string_view>

namespace {

template <class T>
bool ReadNumber(const nlohmann::json& j, const char* key, T& v, bool required, const char* kind) {
  auto it = j.find(key);
  // An absent optional key counts as success and leaves v alone: without targetScore a new record
  // keeps 0.
  if (it == j.end()) {
    if (required) GameDebug::LogError(std::string("map data: key \"") + key + "\" is missing");
    return !required;
  }
  // The JSON type decides, not the value: 3.0 for mapId is refused although it is whole.
  auto n = engine::JsonNumber<T>(*it);
  // A fraction where an integer belongs is a broken record, not a value to cut down.
  if (!n || (std::is_integral_v<T> && !it->is_number_integer() && !it->is_number_unsigned())) {
    GameDebug::LogError(std::string("map data: \"") + key + "\" is not " + kind);
    return false;
  }
  v = *n;
  return true;
}

}  // namespace

bool BattleMapData::Read(const nlohmann::json& j, const char* key, int& v, bool required) {
  return ReadNumber(j, key, v, required, "an integer");
}

bool BattleMapData::Read(const nlohmann::json& j, const char* key, float& v, bool required) {
  return ReadNumber(j, key, v, required, "a number");
}

// The chain stops at the first bad key, which keeps the log to one line. Keys before it are
// already stored: a bad minZ leaves the new mapId and X range in the record.
bool BattleMapData::ReadJson(const nlohmann::json& j) {
  // Play needs the map id and the walkable rectangle; the rest is the editor's.
  return Read(j, "mapId", m_mapId, true) && Read(j, "targetScore", m_targetScore, false) &&
         Read(j, "limitTime", m_limitTime, false) && Read(j, "minX", m_minX, true) && Read(j, "maxX", m_maxX, true) &&
         Read(j, "minZ", m_minZ, true) && Read(j, "maxZ", m_maxZ, true) &&
         Read(j, "noBugAreaMinX", m_noBugAreaMinX, false) && Read(j, "noBugAreaMaxX", m_noBugAreaMaxX, false) &&
         Read(j, "noBugAreaMinZ", m_noBugAreaMinZ, false) && Read(j, "noBugAreaMaxZ", m_noBugAreaMaxZ, false);
}

nlohmann::ordered_json BattleMapData::WriteJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["mapId"] = m_mapId;
  j["targetScore"] = m_targetScore;
  j["limitTime"] = m_limitTime;
  j["minX"] = m_minX;
  j["maxX"] = m_maxX;
  j["minZ"] = m_minZ;
  j["maxZ"] = m_maxZ;
  j["noBugAreaMinX"] = m_noBugAreaMinX;
  j["noBugAreaMaxX"] = m_noBugAreaMaxX;
  j["noBugAreaMinZ"] = m_noBugAreaMinZ;
  j["noBugAreaMaxZ"] = m_noBugAreaMaxZ;
  return j;
}

bool BattleMapData::Parse(std::span<const std::uint8_t> bytes, BattleMapData& record) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const nlohmann::json j = engine::ParseJson(text, "map data");
  // Tested first, since a discarded value is not an object either and would log the message below.
  if (j.is_discarded()) return false;
  if (!j.is_object()) {
    GameDebug::LogError("map data is not a JSON object");
    return false;
  }
  return record.ReadJson(j);
}

std::vector<std::uint8_t> BattleMapData::ToBytes() const {
  const std::string text = WriteJson().dump();
  return {text.begin(), text.end()};
}

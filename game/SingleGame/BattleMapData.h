#pragma once
// The level's map record: a JSON object per map id, keys named after the properties below, in any
// order. Derived records add their own keys by overriding ReadJson and WriteJson.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class BattleMapData {
 public:
  virtual ~BattleMapData() = default;

  int mapId() const { return m_mapId; }
  void set_mapId(int v) { m_mapId = v; }
  int targetScore() const { return m_targetScore; }
  void set_targetScore(int v) { m_targetScore = v; }
  int limitTime() const { return m_limitTime; }
  void set_limitTime(int v) { m_limitTime = v; }
  float minX() const { return m_minX; }
  void set_minX(float v) { m_minX = v; }
  float maxX() const { return m_maxX; }
  void set_maxX(float v) { m_maxX = v; }
  float minZ() const { return m_minZ; }
  void set_minZ(float v) { m_minZ = v; }
  float maxZ() const { return m_maxZ; }
  void set_maxZ(float v) { m_maxZ = v; }
  float noBugAreaMinX() const { return m_noBugAreaMinX; }
  void set_noBugAreaMinX(float v) { m_noBugAreaMinX = v; }
  float noBugAreaMaxX() const { return m_noBugAreaMaxX; }
  void set_noBugAreaMaxX(float v) { m_noBugAreaMaxX = v; }
  float noBugAreaMinZ() const { return m_noBugAreaMinZ; }
  void set_noBugAreaMinZ(float v) { m_noBugAreaMinZ = v; }
  float noBugAreaMaxZ() const { return m_noBugAreaMaxZ; }
  void set_noBugAreaMaxZ(float v) { m_noBugAreaMaxZ = v; }

  // Fills this record from a parsed JSON object; false (after one error line) when a key is
  // missing or not a number of the right kind.
  virtual bool ReadJson(const nlohmann::json& j);
  // Keys in the record's order, derived keys after them.
  virtual nlohmann::ordered_json WriteJson() const;

  // Parses UTF-8 JSON text into `record`; false after one error line for text that is not a JSON
  // object (too deep, broken, another shape) or a record ReadJson refuses.
  static bool Parse(std::span<const std::uint8_t> bytes, BattleMapData& record);
  std::vector<std::uint8_t> ToBytes() const;

 protected:
  // One key of a record: false after an error line when it is present with the wrong kind of
  // value, or absent though required. An absent optional key leaves `v` as it is.
  static bool Read(const nlohmann::json& j, const char* key, int& v, bool required);
  static bool Read(const nlohmann::json& j, const char* key, float& v, bool required);

 private:
  int m_mapId = 0;
  int m_targetScore = 0;
  int m_limitTime = 0;
  float m_minX = 0.0f;
  float m_maxX = 0.0f;
  float m_minZ = 0.0f;
  float m_maxZ = 0.0f;
  float m_noBugAreaMinX = 0.0f;
  float m_noBugAreaMaxX = 0.0f;
  float m_noBugAreaMinZ = 0.0f;
  float m_noBugAreaMaxZ = 0.0f;
};

#pragma once
// The skin table: one row per (role, skin) with the resource paths of the skin's model,
// material, texture and animator override. Read from the JSON text resource
// "Data/SkinProvidersData".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SkinConfigData {
  int roleId = 0;
  int skinIndex = 0;
  std::string skinModelPath;
  std::string materialPath;
  std::string texPath;
  std::string animControllerPath;

  std::string ToString() const;
};

struct SkinConfigDataCollection {
  std::vector<SkinConfigData> dataList;

  // The first row for the pair, or null.
  const SkinConfigData* Find(int roleId, int skinIndex) const;

  // { "dataList": [ { "roleId": 1, "skinIndex": 0, "skinModelPath": "...", ... }, ... ] }.
  // Every key of a row must be there with its type. On failure, the reason in `error`.
  static std::optional<SkinConfigDataCollection> Parse(std::string_view text, std::string& error);
};

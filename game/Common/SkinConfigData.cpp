/*
 * Turns the JSON text of the skin table into rows and looks rows up by role and skin. Parse is all
 * or nothing: the first bad row drops the whole table and leaves a message that names the row. The
 * two readers below fill one field each and return false with a reason, which lets Parse chain
 * them with || and stop at the first failure.
 */
#include "Common/SkinConfigData.h"

#include "engine/core/JsonText.h"

std::string SkinConfigData::ToString() const {
  return "roleId:" + std::to_string(roleId) + "  skinIndex:" + std::to_string(skinIndex) +
         "  skinModelPath:" + skinModelPath;
}

// A linear scan in file order, so of two rows with the same pair the earlier one wins. The pointer
// points into dataList and dangles once that vector grows or the collection is gone.
const SkinConfigData* SkinConfigDataCollection::Find(int roleId, int skinIndex) const {
  for (const auto& row : dataList)
    if (row.roleId == roleId && row.skinIndex == skinIndex) return &row;
  return nullptr;
}

namespace {

using Json = nlohmann::json;

bool ReadInt(const Json& row, const char* key, int& out, std::string& error) {
  auto it = row.find(key);
  // A missing key and a value that does not convert both become nullopt and share one message;
  // `out` is then left as it was.
  std::optional<int> v = it == row.end() ? std::nullopt : engine::JsonNumber<int>(*it);
  if (!v) {
    error = std::string("\"") + key + "\" is not an int";
    return false;
  }
  out = *v;
  return true;
}

// A path may be left out (no such asset for this skin), but not be something other than text.
bool ReadPath(const Json& row, const char* key, std::string& out, std::string& error) {
  auto it = row.find(key);
  // Absent and null both leave `out` untouched, which for a fresh row means an empty path.
  if (it == row.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<SkinConfigDataCollection> SkinConfigDataCollection::Parse(std::string_view text, std::string& error) {
  Json j = engine::TryParseJson(text, error);
  if (j.is_discarded()) return std::nullopt;
  // The order matters: operator[] on a non-const Json inserts a missing key and throws on an
  // array, so is_object and contains have to come first.
  if (!j.is_object() || !j.contains("dataList") || !j["dataList"].is_array()) {
    error = "expected an object with the array \"dataList\"";
    return std::nullopt;
  }
  SkinConfigDataCollection table;
  const Json& rows = j["dataList"];
  table.dataList.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Json& row = rows[i];
    SkinConfigData d;
    // Preset for the is_object test, which writes no reason itself; a failing reader overwrites
    // it. A second row without a roleId gives: dataList[1]: "roleId" is not an int.
    std::string why = "not an object";
    if (!row.is_object() || !ReadInt(row, "roleId", d.roleId, why) || !ReadInt(row, "skinIndex", d.skinIndex, why) ||
        !ReadPath(row, "skinModelPath", d.skinModelPath, why) || !ReadPath(row, "materialPath", d.materialPath, why) ||
        !ReadPath(row, "texPath", d.texPath, why) || !ReadPath(row, "animControllerPath", d.animControllerPath, why)) {
      error = "dataList[" + std::to_string(i) + "]: " + why;
      return std::nullopt;
    }
    table.dataList.push_back(std::move(d));
  }
  return table;
}

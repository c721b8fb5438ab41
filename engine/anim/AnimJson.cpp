/*
 * Checks JSON shape before use: ParseObject accepts only an object at the root, and ReadNumbers
 * only an array of exactly n numbers.
 */
#include "engine/anim/AnimJson.h"

#include "engine/core/JsonText.h"

namespace engine::animjson {

std::optional<Json> ParseObject(std::string_view text, const std::string& label) {
  Json j = ParseJson(text, label);
  if (j.is_discarded()) return std::nullopt;
  if (!j.is_object()) {
    log::Error(label + " is not a JSON object");
    return std::nullopt;
  }
  return j;
}

bool ReadNumbers(const Json& j, int n, float* out) {
  if (!j.is_array() || j.size() != static_cast<std::size_t>(n)) return false;
  // Elements are written as they pass, so [1, 2, "x"] fills out[0] and out[1] before returning
  // false.
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace engine::animjson

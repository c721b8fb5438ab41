#include "engine/core/JsonText.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// The deepest nesting of arrays and objects, brackets inside strings left out. A linear scan, so
// it is safe on text the parser would refuse anyway.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

nlohmann::json TryParseJson(std::string_view text, std::string& error) {
  if (NestingDepth(text) > kMaxJsonDepth) {
    error = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return nlohmann::json::value_t::discarded;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) error = "is not valid JSON";
  return j;
}

nlohmann::json ParseJson(std::string_view text, std::string_view what) {
  std::string error;
  nlohmann::json j = TryParseJson(text, error);
  if (j.is_discarded()) log::Error(std::string(what) + " " + error);
  return j;
}

}  // namespace engine

/*
 * Converts a position to and from JSON. FromJson assigns x, y and z only after all three have been
 * found and read as numbers, so a failed read leaves the old values untouched.
 */
#include "SingleGame/Vector3Data.h"

#include "UtilityShared/GameDebug.h"

#include "engine/core/JsonText.h"

nlohmann::json Vector3Data::ToJson() const { return {{"x", x}, {"y", y}, {"z", z}}; }

bool Vector3Data::FromJson(const nlohmann::json& j, const char* what) {
  if (j.is_object()) {
    auto ax = j.find("x"), ay = j.find("y"), az = j.find("z");
    if (ax != j.end() && ay != j.end() && az != j.end()) {
      auto nx = engine::JsonNumber<float>(*ax), ny = engine::JsonNumber<float>(*ay),
           nz = engine::JsonNumber<float>(*az);
      if (nx && ny && nz) {
        x = *nx;
        y = *ny;
        z = *nz;
        return true;
      }
    }
  }
  GameDebug::LogError(std::string(what) + " is not a position {\"x\", \"y\", \"z\"}");
  return false;
}

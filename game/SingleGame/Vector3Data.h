#pragma once
// A position inside map records: JSON {"x": .., "y": .., "z": ..}.
#include "engine/math/Vector.h"

#include <nlohmann/json_fwd.hpp>

struct Vector3Data {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3Data() = default;
  Vector3Data(float x, float y, float z) : x(x), y(y), z(z) {}
  // From 2D: z = 0.
  explicit Vector3Data(const engine::Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
  explicit Vector3Data(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}

  // To 2D drops z.
  engine::Vector2 ToVector2() const { return {x, y}; }
  engine::Vector3 ToVector3() const { return {x, y, z}; }

  nlohmann::json ToJson() const;
  // False (after an error line naming `what`) when the value is not an object of three numbers.
  bool FromJson(const nlohmann::json& j, const char* what);
};

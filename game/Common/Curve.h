#pragma once
// A parametric curve in the plane: a point for each parameter t.
#include "engine/math/Vector.h"

#include <functional>
#include <vector>

class Curve {
 public:
  engine::Vector2 beginPoint{0.0f};
  engine::Vector2 endPoint{0.0f};
  std::function<engine::Vector2(float)> func;

  // (0, 0) without a function.
  engine::Vector2 GetPoint(float _t) const { return func ? func(_t) : engine::Vector2(0.0f); }
  // No inverse is kept: the answer and t are single zeros.
  std::vector<float> GetPoint(float x, std::vector<float>& t) const;
};

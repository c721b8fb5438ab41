#pragma once
// A push: a direction, a power and how much of the resulting speed is lost per physics step.
#include "engine/math/Vector.h"

class Force {
 public:
  Force(engine::Vector3 dir_, float power_) : dir(dir_), power(power_), atten(1.0f) {}
  Force(engine::Vector3 dir_, float power_, float atten_) : dir(dir_), power(power_), atten(atten_) {}

  engine::Vector3 dir;
  float power;
  float atten;
};

#pragma once
// A speed along a direction that loses `atten` after every physics step.
#include "engine/math/Vector.h"

class Velocity {
 public:
  // dir normalised, atten 1, originalV 0.
  Velocity(engine::Vector3 dir_, float v_) : dir(engine::vec::Normalized(dir_)), v(v_), atten(1.0f) {}
  // dir as given, originalV = v.
  Velocity(engine::Vector3 dir_, float v_, float atten_) : dir(dir_), v(v_), atten(atten_), m_OriginalV(v_) {}

  void Atten() { v -= atten; }
  float originalV() const { return m_OriginalV; }

  engine::Vector3 dir;
  float v;
  float atten;
  float tempValue = 0.0f;  // extra speed for the next step only

 private:
  float m_OriginalV = 0.0f;
};

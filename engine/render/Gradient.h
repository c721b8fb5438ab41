#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys, each list in time order, blended
// linearly between neighbours and held beyond the ends. No colour keys reads as white, no alpha
// keys as opaque.
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {

struct GradientColorKey {
  Color color = color::White;
  float time = 0.0f;
  static void Reflect(Fields<GradientColorKey>& f);
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  static void Reflect(Fields<GradientAlphaKey>& f);
};

struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  Color Evaluate(float time) const;
  static void Reflect(Fields<Gradient>& f);
};

}  // namespace engine
